PROCEDURE Lab_Load_UrinalysisValues(:Selector, :ListKey);

SELECT Item FROM vwLabPickItem WHERE List = 'Urinalysis' AND ListKey = :ListKey AND Selector = :Selector
ORDER BY Sequence;
