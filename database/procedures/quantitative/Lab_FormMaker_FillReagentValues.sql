-- The examinations of a new result, with their normal values. Requests that have a result are not taken along.
PROCEDURE Lab_FormMaker_FillReagentValues(:RequestNum, :EntryMode);

SELECT x.RequestNum, x.Code, x.Exam, '' AS sResult, x.sNValue, x.sUnit, x.sMin, x.sMax,
       x.cNValue, x.cUnit, x.cMin, x.cMax, x.Factor, x.FormType
FROM vwLabExamToFill x
WHERE x.RequestNum IN (SELECT RequestNum FROM vwLabRequestBatch
                       WHERE OpenedNum = :RequestNum AND (RequestNum = OpenedNum OR :EntryMode <> '0' AND NOT IsSaved))
ORDER BY x.RequestNum, x.Sequence;
