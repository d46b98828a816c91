-- The Bethesda format. Lab_Get_ResultPapsmear reads the format in check groups.
PROCEDURE Lab_GetResultPapsmear(:RequestNum);

SELECT b.*, l.AccessionNum AS CytologyNum, l.SampleSubmitted, l.LRATime
FROM tbLabResultBethesda b JOIN tbLabLogbook l USING (RequestNum)
WHERE b.RequestNum = :RequestNum;
