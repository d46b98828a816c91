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
