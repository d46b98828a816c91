-- Adds a text to the request's summary.
PROCEDURE Lab_SaveDump_ResultSummary(:RequestNum, :Summary);

INSERT INTO tbLabResultSummary VALUES (:RequestNum, :Summary);
