-- The saved examination rows that one table of a report shows.
PROCEDURE Lab_ExamEntry_GetResults(:RequestNum, :EntryMode, :Table);

SELECT s.Exam, s.Result AS Value, s.Unit,
       CASE WHEN s.LowLimit <> '' AND s.HighLimit <> '' THEN s.LowLimit || ' - ' || s.HighLimit
            WHEN s.NormalValue <> '' THEN s.NormalValue
            WHEN s.HighLimit <> '' THEN 'up to ' || s.HighLimit
            WHEN s.LowLimit <> '' THEN 'from ' || s.LowLimit END AS NormalValue,
       CASE WHEN s.LowLimit = '' OR s.HighLimit = '' THEN ''
            WHEN s.Number < CAST(s.LowLimit AS REAL) THEN 'LOW'
            WHEN s.Number > CAST(s.HighLimit AS REAL) THEN 'HIGH' END AS Flag,
       round(iif(v.Operator = '*', s.Number * v.Factor, s.Number / v.Factor), 4) AS ConventionalResult,
       v.cUnit AS ConventionalUnit, ifnull(v.cNValue, v.cMin || ' - ' || v.cMax) AS ConventionalNormalValue,
       nullif(b.RequestNum, b.OpenedNum) AS OtherRequest, b.VerifyDate
FROM vwLabRequestBatch b
JOIN vwLabExamEntryResult s ON s.RequestNum = b.RequestNum
LEFT JOIN tbCoLabValues v ON v.Code = s.ExamID
WHERE b.OpenedNum = :RequestNum AND (b.RequestNum = b.OpenedNum OR :EntryMode <> '0')
  AND CASE :Table
      WHEN 'All' THEN 1
      WHEN 'Short' THEN NOT s.HasRange AND s.NormalValue || s.Unit = ''
      WHEN 'NormalValue' THEN NOT s.HasRange AND s.NormalValue || s.Unit <> ''
      WHEN 'Range' THEN s.HasRange
      WHEN 'Conventional' THEN s.Number IS NOT NULL AND CAST(v.Factor AS REAL) <> 0
      WHEN 'Absolute' THEN s.Unit LIKE '%mm3'
      WHEN 'Relative' THEN s.Unit NOT LIKE '%mm3' END
ORDER BY b.RequestNum, s.Position;
