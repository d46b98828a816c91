-- The examinations of a new result. Requests that have a result are not taken along.
PROCEDURE Lab_FormMaker_FillExams(:RequestNum, :EntryMode);

SELECT x.Code AS ExamID, x.Exam, ifnull(x.sUnit, '') AS Unit, x.RequestNum AS "Lab#"
FROM vwLabExamToFill x
WHERE x.RequestNum IN (SELECT RequestNum FROM vwLabRequestBatch
                       WHERE OpenedNum = :RequestNum AND (RequestNum = OpenedNum OR :EntryMode <> '0' AND NOT IsSaved))
ORDER BY x.RequestNum, x.Sequence;
