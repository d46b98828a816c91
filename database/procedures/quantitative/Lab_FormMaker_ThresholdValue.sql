-- "<5" belongs to the band below 5. A text that is no number belongs to none of several bands, and empties the cell.
PROCEDURE Lab_FormMaker_ThresholdValue(:RequestNum, :EntryMode, :PatientValue, :ExamCode);

SELECT iif(Number GLOB '[0-9]*' OR Number GLOB '.[0-9]*'
           OR (SELECT count(*) FROM tbCoLabThreshold WHERE Code = t.Code) = 1, TValue, '') AS TValue
FROM tbCoLabThreshold t, (SELECT ltrim(replace(:PatientValue, ',', ''), '<>= ') AS Number)
WHERE Code = trim(:ExamCode) AND FromValue <= CAST(Number AS REAL)
  AND NOT (FromValue = CAST(Number AS REAL) AND ltrim(:PatientValue) GLOB '<[^=]*')
ORDER BY FromValue DESC LIMIT 1;
