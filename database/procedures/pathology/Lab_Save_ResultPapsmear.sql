PROCEDURE Lab_Save_ResultPapsmear(
    :RequestNum, :CytologyNum, :Pregnant, :Gravida, :Para, :LMP, :ClinicalComments, :Satisfactory, :SmearRemarks,
    :Benign, :Inflammation, :Organism, :Category, :Epithelial, :Squamous, :Glandular, :MI, :HormonalCompatible,
    :Remarks, :ReaderID, :Received, :Released, :PhysicianID, :PhysicianName, :ResidentID
);

EXEC Store_PathologyHeader
SELECT :RequestNum, :CytologyNum, :Received, :Released, :Remarks, :ReaderID, :PhysicianID, :PhysicianName, :ResidentID;

REPLACE INTO tbLabResultPapsmear VALUES (
    :RequestNum, :Pregnant, :Gravida, :Para, :LMP, :ClinicalComments, :Satisfactory, :SmearRemarks,
    :Benign, :Inflammation, :Organism, :Category, :Epithelial, :Squamous, :Glandular, :MI, :HormonalCompatible, :Remarks
);
