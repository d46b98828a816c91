-- The rows of the exam-entry grid: those that are saved, or else the examinations to enter.
-- An entry mode other than 0 takes the other requests of the charge slip along.
PROCEDURE Lab_ExamEntry_GetRows(:RequestNum, :EntryMode);

SELECT s.ExamID, s.Exam, s.Result, s.NormalValue, s.LowLimit, s.HighLimit, s.Unit, b.RequestNum AS RequestNum,
       s.Position AS Position
FROM vwLabRequestBatch b JOIN vwLabExamEntryResult s ON s.RequestNum = b.RequestNum
WHERE b.OpenedNum = :RequestNum AND (b.RequestNum = b.OpenedNum OR :EntryMode <> '0')
UNION ALL
SELECT e.LabExamID, e.LabExam, '', v.sNValue, v.sMin, v.sMax, v.sUnit, b.RequestNum, p.Sequence
FROM vwLabRequestBatch b
LEFT JOIN tbCoLabProfileExams p ON b.FormType = 'P' AND p.ProfileID = b.Code
JOIN tbCoLabExam e ON e.LabExamID = ifnull(p.ExamID, b.Code)
LEFT JOIN tbCoLabValues v ON v.Code = e.LabExamID
WHERE b.OpenedNum = :RequestNum AND (b.RequestNum = b.OpenedNum OR :EntryMode <> '0')
  AND NOT EXISTS (SELECT 1 FROM tbLabResultEntry WHERE RequestNum = b.RequestNum)
ORDER BY RequestNum, Position;
