-- One row for each machine or reagent that was charged to the request, however many items it took.
PROCEDURE Lab_CheckReagents(:RefNum, :ChargeRef);

SELECT DISTINCT ifnull(r.Reagent, substr(s.MachineRef, 2)) AS MachineDescription,
                ifnull(r.Reagent, substr(s.MachineRef, 2)) AS Reagent
FROM tbStockCard s LEFT JOIN tbCoLabReagents r ON r.ReagentCode = substr(s.MachineRef, 2)
WHERE s.ChargeRef = :ChargeRef AND s.RefNum = :RefNum;
