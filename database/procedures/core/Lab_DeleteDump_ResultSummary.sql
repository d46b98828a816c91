PROCEDURE Lab_DeleteDump_ResultSummary(:RequestNum);

DELETE FROM tbLabResultSummary WHERE RequestNum = :RequestNum;
