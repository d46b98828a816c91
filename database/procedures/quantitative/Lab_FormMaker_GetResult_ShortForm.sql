-- No rows while the request itself has no result, whatever the others on its charge slip have.
PROCEDURE Lab_FormMaker_GetResult_ShortForm(:RequestNum, :EntryMode);

SELECT s.ExamID, e.LabExam AS Exam, s.Result, s.Unit, s.Remarks, s.RequestNum, l.VerifyDate
FROM tbLabResultEntry s
JOIN tbLabLogbook l USING (RequestNum)
LEFT JOIN tbCoLabExam e ON e.LabExamID = s.ExamID
WHERE s.RequestNum IN (SELECT RequestNum FROM vwLabRequestBatch
                       WHERE OpenedNum = :RequestNum AND (RequestNum = OpenedNum OR :EntryMode <> '0'))
  AND EXISTS (SELECT 1 FROM tbLabResultEntry WHERE RequestNum = :RequestNum)
ORDER BY s.RequestNum, s.Position;
