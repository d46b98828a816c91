-- The header of a saved result.
PROCEDURE Lab_FormMaker_GetResult(:RequestNum);

SELECT LRATime, SampleSubmitted, ResultDate, EntryMode, Remarks, AccessionNum, Method, DateFinished, InstrumentID
FROM tbLabLogbook WHERE RequestNum = :RequestNum;
