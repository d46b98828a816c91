PROCEDURE Lab_Get_CSCodes_SortByResult(:RequestNum, :Result);

SELECT DISTINCT ifnull(a.Description, c.Code) AS Description
FROM tbLabResultCSCodes c LEFT JOIN tbCoAntibiotic a USING (Code)
WHERE c.RequestNum = :RequestNum AND c.Result = :Result
ORDER BY 1 COLLATE NOCASE;
