-- The request's examinations with the normal values of an instrument's reagent, or their own where it has none.
-- Without :InstrumentID it is the instrument of the saved header.
PROCEDURE Lab_FormMaker_FillInstrumentValues(:RequestNum, :InstrumentID, :EntryMode);

SELECT x.RequestNum, x.Code, x.Exam,
       ifnull(n.sNValue, x.sNValue) AS sNValue, ifnull(n.sUnit, x.sUnit) AS sUnit,
       ifnull(n.sMin, x.sMin) AS sMin, ifnull(n.sMax, x.sMax) AS sMax,
       ifnull(n.cNValue, x.cNValue) AS cNValue, ifnull(n.cUnit, x.cUnit) AS cUnit,
       ifnull(n.cMin, x.cMin) AS cMin, ifnull(n.cMax, x.cMax) AS cMax,
       ifnull(n.Factor, x.Factor) AS Factor, x.FormType
FROM vwLabExamToFill x
LEFT JOIN tbLabLogbook l ON l.RequestNum = x.RequestNum
LEFT JOIN tbLabInstrumentName i ON i.InstrumentID = ifnull(nullif(:InstrumentID, ''), l.InstrumentID)
LEFT JOIN tbCoLabReagentValues n ON n.Code = x.Code AND n.ReagentCode = i.ReagentCode
WHERE x.RequestNum = :RequestNum
ORDER BY x.Sequence;
