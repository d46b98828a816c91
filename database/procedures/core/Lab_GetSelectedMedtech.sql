-- The sign-off. Until a verifier is named in it, that is the user who verified the request.
PROCEDURE Lab_GetSelectedMedtech(:RequestNum);

SELECT ifnull(nullif(l.MedTechID, ''), l.VerifyBy) AS MedTechID,
       coalesce(verifier.DisplayName, nullif(l.MedTechID, ''), l.VerifyBy) AS MedTech,
       ifnull(performer.DisplayName, l.PerformCode) AS Performer, l.PerformCode, l.Department
FROM tbLabLogbook l
LEFT JOIN tbCoLabStaff verifier ON verifier.EmployeeID = ifnull(nullif(l.MedTechID, ''), l.VerifyBy)
LEFT JOIN tbCoLabStaff performer ON performer.EmployeeID = l.PerformCode
WHERE l.RequestNum = :RequestNum;
