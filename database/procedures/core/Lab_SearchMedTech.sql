-- Staff whose name starts with the text, or whose code it is.
PROCEDURE Lab_SearchMedTech(:Text);

SELECT '' AS " ", EmployeeID, LastName, FirstName, MiddleName, License AS "License#"
FROM tbCoLabStaff
WHERE instr(lower(DisplayName), lower(trim(:Text))) = 1 OR EmployeeID = trim(:Text)
   OR instr(lower(:Text), lower(LastName)) > 0
ORDER BY LastName, FirstName;
