-- Mode 3: the reagents of examination :Key. Mode 1: the items of one of them.
-- Mode 4: that reagent's items for every examination on charge slip :Key, the members of its profiles included.
PROCEDURE Lab_Inv_RetrieveReagent_PerExam(:Mode, :Key, :Unused, :ReagentCode);

SELECT r.Reagent, NULL AS ReagentCode, NULL AS ItemCode, NULL AS ItemName, NULL AS Unit, NULL AS Quantity,
       NULL AS Amount, NULL AS SupplierName, NULL AS MachineCode, e.rowid AS Sequence
FROM tbCoLabExamReagent e JOIN tbCoLabReagents r USING (ReagentCode)
WHERE :Mode = '3' AND e.ExamID = :Key
UNION ALL
SELECT NULL, ItemCode, ItemCode, ItemName, Unit, Quantity, Amount, SupplierName, ReagentCode, rowid
FROM tbCoLabReagentItem
WHERE ReagentCode = :ReagentCode AND ExamID IN (
    SELECT :Key WHERE :Mode = '1'
    UNION SELECT LabExamID FROM tbLabRequest WHERE :Mode = '4' AND RefNum = :Key
    UNION SELECT p.ExamID FROM tbLabRequest q JOIN tbCoLabProfileExams p ON p.ProfileID = q.LabExamID
          WHERE :Mode = '4' AND q.RefNum = :Key)
ORDER BY Sequence;
