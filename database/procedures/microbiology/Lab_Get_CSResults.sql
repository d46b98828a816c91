PROCEDURE Lab_Get_CSResults(:RequestNum);

SELECT c.*, l.AccessionNum, l.SampleSubmitted, l.LRATime, l.DateFinished
FROM tbLabResultCS c JOIN tbLabLogbook l USING (RequestNum)
WHERE c.RequestNum = :RequestNum;
