-- Keeps a result's header current. Only the save procedures call it; NULL leaves a value as it is.
PROCEDURE Store_Header(
    :RequestNum, :AccessionNum, :Submitted DATETIME, :LRATime DATETIME, :Finished DATETIME, :Method, :Remarks
);

UPDATE tbLabLogbook
SET AccessionNum = ifnull(:AccessionNum, AccessionNum),
    SampleSubmitted = ifnull(:Submitted, SampleSubmitted),
    LRATime = ifnull(:LRATime, LRATime),
    DateFinished = ifnull(:Finished, DateFinished),
    Method = ifnull(:Method, Method),
    Remarks = ifnull(:Remarks, Remarks),
    ResultDate = datetime('now', 'localtime')
WHERE RequestNum = :RequestNum;
