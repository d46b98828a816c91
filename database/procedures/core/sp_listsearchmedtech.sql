PROCEDURE sp_listsearchmedtech(:Mode, :Text);

SELECT LastName, FirstName, MiddleName FROM tbCoLabStaff
WHERE instr(lower(DisplayName), lower(trim(:Text))) = 1 OR EmployeeID = trim(:Text)
ORDER BY LastName, FirstName;
