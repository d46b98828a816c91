-- One result row of the windows that save row by row. Position orders the rows of a profile, a short form or a
-- specific format, and is 0 elsewhere. ResultColumn is 1 or 2 for a line of a specific format, and 0 elsewhere.
-- A result that is a number judged against limits is in NumericResult; any other result is in Result.
CREATE TABLE tbLabResultEntry (
    RequestNum TEXT COLLATE NOCASE NOT NULL REFERENCES tbLabLogbook,
    ExamID TEXT COLLATE NOCASE NOT NULL,
    ResultColumn INTEGER NOT NULL,
    Position INTEGER NOT NULL,
    LineText TEXT, Result TEXT, NumericResult TEXT, Unit TEXT, LowLimit TEXT, HighLimit TEXT, Remarks TEXT,
    PRIMARY KEY (RequestNum, ExamID, ResultColumn, Position)
);

-- The format texts of form type 4, one item a line. The window's first tab is stored as result column 2.
CREATE TABLE tbCoLabSpecificFormat (
    ExamID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    ResultColumn INTEGER CHECK (ResultColumn IN (1, 2)),
    FormatText TEXT,
    PRIMARY KEY (ExamID, ResultColumn)
);

-- The layouts that the laboratory builds for form type Z.
CREATE TABLE tbLab_BuildMyFormat (ResultCode TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbCoLabExam, ResultFormat TEXT);

-- The saved examination rows. A missing limit is saved as 0, so a saved 0 counts only where the examination has a limit.
CREATE VIEW vwLabExamEntryResult AS
SELECT s.RequestNum, s.ExamID, s.Position, ifnull(e.LabExam, s.ExamID) AS Exam,
       ifnull(nullif(s.NumericResult, ''), s.Result) AS Result, CAST(nullif(s.NumericResult, '') AS REAL) AS Number,
       ifnull(v.sNValue, '') AS NormalValue, coalesce(nullif(s.Unit, ''), v.sUnit, '') AS Unit,
       s.LowLimit <> '' AS HasRange,
       iif(s.LowLimit <> '0' OR CAST(v.sMin AS REAL) = v.sMin AND s.HighLimit <> '0', s.LowLimit, '') AS LowLimit,
       iif(s.HighLimit <> '0' OR CAST(v.sMax AS REAL) = v.sMax AND CAST(v.sMax AS REAL) = 0, s.HighLimit, '') AS HighLimit
FROM tbLabResultEntry s
LEFT JOIN tbCoLabExam e ON e.LabExamID = s.ExamID
LEFT JOIN tbCoLabValues v ON v.Code = s.ExamID
WHERE s.ResultColumn = 0;
