PROCEDURE Lab_Save_Papsmear(
    :Mode, :RequestNum, :CytologyNum, :Unused4, :CheckList, :Explanations, :Unused7, :Unused8, :Unused9,
    :Reported DATETIME, :Remarks, :Received, :Released, :ReaderID, :PhysicianID, :PhysicianName, :ResidentID
);

EXEC Store_PathologyHeader
SELECT :RequestNum, :CytologyNum, :Received, :Released, :Remarks, :ReaderID, :PhysicianID, :PhysicianName, :ResidentID;

REPLACE INTO tbLabResultBethesda VALUES (:RequestNum, :CheckList, :Explanations, :Remarks, :Reported);
