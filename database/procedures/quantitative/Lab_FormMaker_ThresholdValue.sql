-- A sign of comparison before the value is ignored, and a text that is no number counts as 0.
PROCEDURE Lab_FormMaker_ThresholdValue(:RequestNum, :EntryMode, :PatientValue, :ExamCode);

SELECT TValue FROM tbCoLabThreshold
WHERE Code = trim(:ExamCode) AND FromValue <= CAST(ltrim(replace(:PatientValue, ',', ''), '<>= ') AS REAL)
ORDER BY FromValue DESC LIMIT 1;
