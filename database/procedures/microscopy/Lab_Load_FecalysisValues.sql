PROCEDURE Lab_Load_FecalysisValues(:Selector, :ListKey);

SELECT Item FROM vwLabPickItem WHERE List = 'Fecalysis' AND ListKey = :ListKey AND Selector = :Selector
ORDER BY Sequence;
