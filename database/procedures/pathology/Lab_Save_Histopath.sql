PROCEDURE Lab_Save_Histopath(
    :Mode, :RequestNum, :HistopathNum, :Specimen, :HistopathDiagnosis, :GrossDescription, :ClinicalHistory, :Comments,
    :Reported DATETIME, :ReaderID, :PhysicianID, :PhysicianName, :RequestDate, :Received, :Completed, :ResidentID
);

EXEC Store_PathologyHeader
SELECT :RequestNum, :HistopathNum, :Received, :Completed, :Comments, :ReaderID, :PhysicianID, :PhysicianName, :ResidentID;

REPLACE INTO tbLabResultHistopath (
    RequestNum, Specimen, ClinicalDiagnosis, GrossDescription, Diagnosis, Comments, ResultDate, strRequestDate
) VALUES (
    :RequestNum, :Specimen, :HistopathDiagnosis, :GrossDescription, :ClinicalHistory, :Comments, :Reported, :RequestDate
);
