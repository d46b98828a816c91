-- No argument carries FinalResult, so a re-save leaves it as it is.
PROCEDURE Lab_Save_CSResult(
    :Mode, :RequestNum, :Reported DATETIME, :Specimen, :PreliminaryReport, :ColonyCount, :Inoculated DATETIME, :Unused,
    :HeaderRemarks, :Remarks, :AccessionNum, :Submitted, :LRATime, :FinalReport, :Org1, :Org2, :Org3, :Org4, :Method,
    :Finished, :Org1Comments, :Org2Comments, :Org3Comments, :Org4Comments, :PusCells, :EpithCells, :GSReading,
    :KOHReading, :UserID
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :HeaderRemarks;

REPLACE INTO tbLabResultCS VALUES (
    :RequestNum, (SELECT FinalResult FROM tbLabResultCS WHERE RequestNum = :RequestNum),
    :Reported, :Specimen, :PreliminaryReport, :ColonyCount, :Inoculated, :Remarks, :FinalReport,
    :Org1, :Org2, :Org3, :Org4, :Org1Comments, :Org2Comments, :Org3Comments, :Org4Comments,
    :PusCells, :EpithCells, :GSReading, :KOHReading
);

INSERT INTO tbLabResultCSLog VALUES (:RequestNum, :UserID, datetime('now', 'localtime'));
