PROCEDURE Lab_Get_ResultCS_Logs(:RequestNum);

SELECT ifnull(s.DisplayName, l.UserID) AS "User Name", l.LogDate AS Date
FROM tbLabResultCSLog l LEFT JOIN tbCoLabStaff s ON s.EmployeeID = l.UserID
WHERE l.RequestNum = :RequestNum
ORDER BY l.rowid;
