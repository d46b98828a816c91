-- The laboratory's own normal value for one box of the blood gas window.
PROCEDURE Lab_Load_ABGValues(:Selector, :Box, :Unused);

SELECT Item AS ResultValue FROM vwLabPickItem WHERE List = 'ABG' AND ListKey = :Box AND Selector = :Selector
ORDER BY Sequence;
