PROCEDURE Lab_UpdateMedTech(:RequestNum, :VerifierID, :Pathologist, :PerformerID, :Department);

UPDATE tbLabLogbook
SET MedTechID = :VerifierID, Pathologist = :Pathologist, PerformCode = :PerformerID, Department = :Department
WHERE RequestNum = :RequestNum;
