PROCEDURE Lab_Load_SemenAnalysisValues(:Selector, :ListKey);

SELECT Item FROM vwLabPickItem WHERE List = 'SemenAnalysis' AND ListKey = :ListKey AND Selector = :Selector
ORDER BY Sequence;
