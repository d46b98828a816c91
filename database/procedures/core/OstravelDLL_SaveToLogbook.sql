-- Fails for a request that does not exist, or that is in the logbook already.
PROCEDURE OstravelDLL_SaveToLogbook(
    :RequestNum, :Unused, :UserID, :Submitted DATETIME, :LRATime DATETIME, :AccessionNum, :Extra = NULL
);

INSERT INTO tbLabLogbook (RequestNum, HospNum, IdNum, RefNum, LabExamID, FormType,
                          EncodedBy, SampleSubmitted, LRATime, AccessionNum, ResultDate)
SELECT :RequestNum, r.HospNum, ifnull(r.IdNum, r.HospNum), r.RefNum, r.Code, r.FormType,
       :UserID, :Submitted, :LRATime, :AccessionNum, datetime('now', 'localtime')
FROM (SELECT 1) LEFT JOIN vwLabRequest r ON r.RequestNum = :RequestNum;
