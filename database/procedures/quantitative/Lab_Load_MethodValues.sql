PROCEDURE Lab_Load_MethodValues(:Selector, :SectionID);

SELECT Item FROM vwLabPickItem WHERE List = 'Method' AND ListKey = :SectionID AND Selector = :Selector
ORDER BY Sequence;
