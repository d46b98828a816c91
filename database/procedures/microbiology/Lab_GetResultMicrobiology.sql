-- Mode 2: all the stored rows of a request. Mode 3: those of one organism category and test group.
-- The first nine columns are those of a blank panel.
--
-- An added antibiotic has the same key in whichever grid it stands. Rows are saved grid by grid, so the n-th row of a
-- key belongs to the n-th of its records in the order of the grids. Added antibiotics are only ever discarded all at
-- once, so when a key has more records than rows, the oldest are those that were discarded.
PROCEDURE Lab_GetResultMicrobiology(:RequestNum, :Mode, :Category, :TestGroup, :Unused);

SELECT * FROM (
    WITH stored AS (
        SELECT *, row_number() OVER (PARTITION BY RowKey ORDER BY Sequence) AS Occurrence
        FROM tbLABResultMicrobiology s
        WHERE RequestNum = :RequestNum
          -- Only for speed: the window reads each of its eight grids by itself.
          AND NOT (:Mode = '3' AND EXISTS (SELECT 1 FROM tbLab_BuildMicroPanel p WHERE p.RowKey = s.RowKey
                                           AND (p.Category <> :Category OR p.TestGroup <> :TestGroup)))
    ), recorded AS (
        SELECT *, row_number() OVER (PARTITION BY RowKey ORDER BY Sequence DESC) AS Age
        FROM tbLABResultMicrobiologyAdd WHERE RequestNum = :RequestNum
    ), added AS (
        SELECT *, row_number() OVER (PARTITION BY RowKey ORDER BY TargetGrid, Sequence) AS Occurrence
        FROM recorded WHERE Age <= (SELECT count(*) FROM stored WHERE RowKey = recorded.RowKey)
    ), placed AS (
        SELECT s.*, ifnull(p.Code, a.Code) AS Code, coalesce(t.Description, a.Description, s.RowKey) AS Antibiotic,
               ifnull(p.Category, CAST(2 * s.FormType + 2 - a.TargetGrid % 2 AS TEXT)) AS Category,
               ifnull(p.TestGroup, a.TestGroup) AS TestGroup,
               CASE WHEN trim(s.ResultR) <> '' THEN 'Resistant' WHEN trim(s.ResultI) <> '' THEN 'Intermediate'
                    WHEN trim(s.ResultS) <> '' THEN 'Sensitive' END AS Interpretation
        FROM stored s
        LEFT JOIN tbLab_BuildMicroPanel p ON p.RowKey = s.RowKey
        LEFT JOIN tbLab_BuildMicroTesting t ON t.Code = p.Code
        LEFT JOIN added a ON a.RowKey = s.RowKey AND a.Occurrence = s.Occurrence
    )
    SELECT RowKey, Code, Antibiotic, Category, TestGroup, '' AS Spare, ResultS AS S, ResultI AS I, ResultR AS R,
           Sequence, ResultS, ResultI, ResultR, Culture, Isolate, Others, FormType,
           PreSpecimen, PreTest, PreSite, PreOther1, PreOther2, PreReport,
           FinalSpecimen, FinalTest, FinalSite, FinalOther1, FinalOther2, FinalReport,
           Interpretation, nullif(count(Interpretation) OVER (), 0) AS Marks,
           iif(Interpretation NOTNULL AND count(Interpretation) OVER (PARTITION BY Category ORDER BY Sequence) = 1,
               c.Description, NULL) AS Heading
    FROM placed LEFT JOIN tbLab_BuildMicroCategory c USING (Category)
)
WHERE :Mode = '2' OR (:Mode = '3' AND Category = :Category AND TestGroup = :TestGroup)
ORDER BY Category, Sequence;
