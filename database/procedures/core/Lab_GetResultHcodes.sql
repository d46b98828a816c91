-- Result column n stands at position n.
PROCEDURE Lab_GetResultHcodes(:RequestNum);

SELECT h.*, l.AccessionNum, l.ResultDate, l.SampleSubmitted, l.LRATime, l.DateFinished
FROM tbLabResultHcodes h JOIN tbLabLogbook l USING (RequestNum)
WHERE h.RequestNum = :RequestNum;
