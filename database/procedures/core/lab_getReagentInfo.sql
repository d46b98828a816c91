-- The examination's default reagent.
PROCEDURE lab_getReagentInfo(:ExamCode);

SELECT e.ReagentCode, e.LocationID, e.Quantity, r.Reagent
FROM tbCoLabExamReagent e JOIN tbCoLabReagents r USING (ReagentCode)
WHERE e.ExamID = :ExamCode
ORDER BY e.rowid LIMIT 1;
