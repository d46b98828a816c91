-- One result column of a specific format: column 2 in entry mode 4, else column 1.
-- A saved result keeps the lines that it was saved with. Without one, a single row holds the whole format text.
PROCEDURE Lab_ExamEntry_GetLines(:RequestNum, :EntryMode);

SELECT LineText, Result, RequestNum, Position
FROM tbLabResultEntry
WHERE RequestNum = :RequestNum AND ResultColumn = iif(:EntryMode = '4', 2, 1)
UNION ALL
SELECT f.FormatText, '', r.RequestNum, 0
FROM tbLabRequest r JOIN tbCoLabSpecificFormat f ON f.ExamID = r.LabExamID
WHERE r.RequestNum = :RequestNum AND f.ResultColumn = iif(:EntryMode = '4', 2, 1)
  AND NOT EXISTS (SELECT 1 FROM tbLabResultEntry WHERE RequestNum = :RequestNum)
ORDER BY Position;
