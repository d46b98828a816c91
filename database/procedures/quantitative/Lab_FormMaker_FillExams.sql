-- The examinations of a new result. Requests that have a result are not taken along.
PROCEDURE Lab_FormMaker_FillExams(:RequestNum, :EntryMode);

SELECT x.Code AS ExamID, x.Exam, ifnull(x.sUnit, '') AS Unit, x.RequestNum AS "Lab#"
FROM vwLabExamToFill x
WHERE x.RequestNum IN (
    SELECT b.RequestNum FROM vwLabRequestBatch b
    WHERE b.OpenedNum = :RequestNum
      AND (b.RequestNum = b.OpenedNum
           OR :EntryMode <> '0' AND NOT EXISTS (SELECT 1 FROM tbLabLogbook WHERE RequestNum = b.RequestNum)))
ORDER BY x.RequestNum, x.Sequence;
