-- The laboratory's age groups. GroupNum counts from 1 without gaps: a window sends the position in its list.
CREATE TABLE tbCoLabAgeGroup (GroupNum INTEGER PRIMARY KEY, Age TEXT);
INSERT INTO tbCoLabAgeGroup VALUES (1, 'Newborn'), (2, 'Child, 1 - 12 years'), (3, 'Adult'), (4, 'Over 60 years');

-- The normal values of an age group, where they differ from the examination's own.
CREATE TABLE tbCoLabAgeValues (
    Code TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    GroupNum INTEGER REFERENCES tbCoLabAgeGroup,
    sNValue TEXT, sMin TEXT, sMax TEXT, cNValue TEXT, cMin TEXT, cMax TEXT,
    PRIMARY KEY (Code, GroupNum)
);

-- The SI limits of each sex when an examination is run with a certain reagent.
CREATE TABLE tbCoLabSexValues (
    Code TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    ReagentCode TEXT COLLATE NOCASE REFERENCES tbCoLabReagents,
    MaleMinValue TEXT, MaleMaxValue TEXT, FemaleMinValue TEXT, FemaleMaxValue TEXT, SIUnit TEXT,
    PRIMARY KEY (Code, ReagentCode)
);

-- The threshold that holds for a patient's value from FromValue up to the next row's.
CREATE TABLE tbCoLabThreshold (
    Code TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    FromValue REAL,
    TValue TEXT,
    PRIMARY KEY (Code, FromValue)
);

-- One row.
CREATE TABLE tbLabSetUp (UseConventional TEXT);

CREATE TABLE tbUserUpdateLog (UserID TEXT, Module TEXT, Activity TEXT, LogDate TEXT);

-- strResult and the columns up to MaxValue are in SI units, those with a C in conventional units.
CREATE TABLE tbLabResultNValues (
    RequestNum TEXT COLLATE NOCASE NOT NULL REFERENCES tbLabLogbook,
    ItemID TEXT COLLATE NOCASE NOT NULL,
    strResult TEXT, NValues TEXT, Unit TEXT, MinValue TEXT, MaxValue TEXT,
    CResult TEXT, CNValues TEXT, CUnit TEXT, CMinValue TEXT, CMaxValue TEXT,
    Factor TEXT, FormType TEXT, Position INTEGER,
    PRIMARY KEY (RequestNum, ItemID)
);

-- CutOffValue holds what was entered under "Interpretation", and Result what was entered under "Cut-Off Value".
CREATE TABLE tbLabResultCutOff (
    RequestNum TEXT COLLATE NOCASE NOT NULL REFERENCES tbLabLogbook,
    ItemID TEXT COLLATE NOCASE NOT NULL,
    FormType TEXT, ExamName TEXT, PatientValue TEXT, CutOffValue TEXT, Result TEXT, ProfNum TEXT, Position INTEGER,
    PRIMARY KEY (RequestNum, ItemID)
);

-- FormType is the panel number.
CREATE TABLE tbLabResultNormalRange (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Patient TEXT, Control TEXT, Activity TEXT, INR TEXT, Report TEXT, Direct TEXT, Indirect TEXT, Bleeding TEXT,
    Clotting TEXT, FormType TEXT, TUptake TEXT, T3 TEXT, T4 TEXT, FTI TEXT, PBI TEXT, TSH TEXT, FT4 TEXT, LH TEXT,
    FSH TEXT, Prolactin TEXT, TotalPSA TEXT, FreePSA TEXT
);

-- The examinations that a request has results for: the members of its profile, or else its own.
CREATE VIEW vwLabExamToFill AS
SELECT r.RequestNum, r.RefNum, r.HospNum, own.FormType AS RequestFormType, p.Sequence, e.LabExam AS Exam, v.*
FROM tbLabRequest r
JOIN tbCoLabValues own ON own.Code = r.LabExamID
LEFT JOIN tbCoLabProfileExams p ON own.FormType = 'P' AND p.ProfileID = r.LabExamID
JOIN tbCoLabValues v ON v.Code = iif(own.FormType = 'P', p.ExamID, r.LabExamID)
JOIN tbCoLabExam e ON e.LabExamID = v.Code;
