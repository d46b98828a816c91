-- The format in check groups. Lab_GetResultPapsmear reads the Bethesda format.
PROCEDURE Lab_Get_ResultPapsmear(:RequestNum);

SELECT p.*, l.AccessionNum AS CytologyNum, l.ResultDate, l.SampleSubmitted, l.LRATime
FROM tbLabResultPapsmear p JOIN tbLabLogbook l USING (RequestNum)
WHERE p.RequestNum = :RequestNum;
