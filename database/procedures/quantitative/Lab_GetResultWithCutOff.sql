PROCEDURE Lab_GetResultWithCutOff(:RequestNum);

SELECT c.ItemID, c.ExamName, c.PatientValue, c.CutOffValue, c.Result, c.RequestNum, l.Method, c.ProfNum,
       v.sUnit AS Unit
FROM tbLabResultCutOff c
JOIN tbLabLogbook l USING (RequestNum)
LEFT JOIN tbCoLabValues v ON v.Code = c.ItemID
WHERE c.RequestNum = :RequestNum
ORDER BY c.Position;
