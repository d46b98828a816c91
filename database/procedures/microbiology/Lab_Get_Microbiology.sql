-- The blank panel of one organism category and test group.
PROCEDURE Lab_Get_Microbiology(:Category, :TestGroup);

SELECT p.RowKey, p.Code, t.Description AS Antibiotic, p.Category, p.TestGroup, '' AS Spare, '' AS S, '' AS I, '' AS R
FROM tbLab_BuildMicroPanel p JOIN tbLab_BuildMicroTesting t USING (Code)
WHERE p.Category = :Category AND p.TestGroup = :TestGroup
ORDER BY p.RowKey;
