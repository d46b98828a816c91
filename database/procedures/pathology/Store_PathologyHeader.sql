-- The part that the pathology saves share. Their windows load the doctors with the request, so they go there.
PROCEDURE Store_PathologyHeader(
    :RequestNum, :Number, :Received, :Released, :Remarks, :ReaderID, :PhysicianID, :PhysicianName, :ResidentID
);

EXEC Store_Header SELECT :RequestNum, :Number, :Received, :Released, :Released, NULL, :Remarks;

UPDATE tbLabRequest
SET ReaderID = :ReaderID, ResidentID = :ResidentID, PhysicianID = :PhysicianID,
    PhysicianName = iif(:PhysicianID = '', NULL, :PhysicianName)
WHERE RequestNum = :RequestNum;
