-- Moments are stored as ISO text. Keys and searched texts ignore case, as they do on a server.

CREATE TABLE tbHospitalInfo (Title TEXT, Company TEXT, address1 TEXT);

CREATE TABLE tbPatient (
    HospNum TEXT COLLATE NOCASE PRIMARY KEY,
    PatientName TEXT, Sex TEXT, Age TEXT, CivilStatus TEXT
);

CREATE TABLE tbCoDoctor (
    DoctorID TEXT COLLATE NOCASE PRIMARY KEY,
    LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE, MiddleName TEXT COLLATE NOCASE,
    Specialty TEXT,
    DisplayName TEXT AS (FirstName || ' ' || ifnull(nullif(substr(MiddleName, 1, 1), '') || '. ', '') || LastName || ', M.D.')
);

CREATE TABLE tbCoLabStaff (
    EmployeeID TEXT COLLATE NOCASE PRIMARY KEY,
    LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE, MiddleName TEXT COLLATE NOCASE,
    License TEXT,
    DisplayName TEXT AS (rtrim(LastName || ', ' || FirstName || ' ' || ifnull(MiddleName, '')))
);

CREATE TABLE tbCoLabSection (
    SectionID TEXT COLLATE NOCASE PRIMARY KEY,
    LabSection TEXT,
    Pathologist TEXT COLLATE NOCASE REFERENCES tbCoDoctor
);

CREATE TABLE tbCoLabExam (
    LabExamID TEXT COLLATE NOCASE PRIMARY KEY,
    LabExam TEXT,
    SectionID TEXT COLLATE NOCASE REFERENCES tbCoLabSection,
    Specimen TEXT, Method TEXT
);

-- An examination's result format, and its normal values in SI (s) and conventional (c) units.
CREATE TABLE tbCoLabValues (
    Code TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbCoLabExam,
    FormType TEXT, ValueType TEXT,
    sNValue TEXT, sMin TEXT, sMax TEXT, sUnit TEXT,
    cNValue TEXT, cMin TEXT, cMax TEXT, cUnit TEXT,
    Factor TEXT, Operator TEXT
);

CREATE TABLE tbCoLabProfileExams (
    ProfileID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    ExamID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    Sequence INTEGER,
    PRIMARY KEY (ProfileID, ExamID)
);

CREATE TABLE tbCoLabInterpretation (
    ExamID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    Title TEXT COLLATE NOCASE,
    Interpretation TEXT,
    PRIMARY KEY (ExamID, Title)
);

-- The items of every pick list, as a JSON array. Selector 0 holds the usual items and 1 the further ones.
CREATE TABLE tbCoLabPickList (
    List TEXT COLLATE NOCASE, ListKey TEXT COLLATE NOCASE, Selector TEXT,
    Items TEXT CHECK (json_valid(Items)),
    PRIMARY KEY (List, ListKey, Selector)
);

-- A number is listed as it is written: read as a value, a fraction would go through the C library's locale.
CREATE VIEW vwLabPickItem AS
SELECT List, ListKey, Selector, item.key AS Sequence, iif(item.type = 'real', Items -> item.fullkey, item.value) AS Item
FROM tbCoLabPickList, json_each(Items) item;

CREATE TABLE tbCoLabReagents (ReagentCode TEXT COLLATE NOCASE PRIMARY KEY, Reagent TEXT COLLATE NOCASE);

-- The machines or reagents that an examination can be run with. The first is its default.
CREATE TABLE tbCoLabExamReagent (
    ExamID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    ReagentCode TEXT COLLATE NOCASE REFERENCES tbCoLabReagents,
    LocationID TEXT DEFAULT 'LAB',
    Quantity REAL DEFAULT 1,
    PRIMARY KEY (ExamID, ReagentCode)
);

-- The inventory items that one run of an examination uses up. Amount is the unit price.
CREATE TABLE tbCoLabReagentItem (
    ExamID TEXT COLLATE NOCASE, ReagentCode TEXT COLLATE NOCASE, ItemCode TEXT COLLATE NOCASE,
    ItemName TEXT, Unit TEXT, Quantity REAL, Amount REAL, SupplierName TEXT,
    PRIMARY KEY (ExamID, ReagentCode, ItemCode),
    FOREIGN KEY (ExamID, ReagentCode) REFERENCES tbCoLabExamReagent
);

-- Normal values that hold when an examination is run with a certain reagent.
CREATE TABLE tbCoLabReagentValues (
    Code TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    ReagentCode TEXT COLLATE NOCASE REFERENCES tbCoLabReagents,
    sNValue TEXT, sMin TEXT, sMax TEXT, sUnit TEXT,
    cNValue TEXT, cMin TEXT, cMax TEXT, cUnit TEXT,
    Factor TEXT,
    PRIMARY KEY (Code, ReagentCode)
);

CREATE TABLE tbLabInstrumentName (
    InstrumentID TEXT COLLATE NOCASE PRIMARY KEY,
    InstrumentName TEXT, Model TEXT, Section TEXT, SerialNum TEXT, Status TEXT, ReagentCode TEXT
);

CREATE TABLE tbLabRequest (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY,
    HospNum TEXT COLLATE NOCASE REFERENCES tbPatient,
    LabExamID TEXT COLLATE NOCASE REFERENCES tbCoLabExam,
    RefNum TEXT COLLATE NOCASE,
    RequestDate TEXT DEFAULT (datetime('now', 'localtime', '-2 hours')),
    DoctorID TEXT COLLATE NOCASE DEFAULT 'D101',
    IdNum TEXT, RoomID TEXT DEFAULT 'OPD', Ward TEXT, Class TEXT, PatientType TEXT DEFAULT 'O',
    Rush TEXT DEFAULT 'N', Transplant TEXT DEFAULT 'N', Dialysis TEXT DEFAULT 'N', ORNum TEXT,
    ReaderID TEXT COLLATE NOCASE, ResidentID TEXT COLLATE NOCASE, PhysicianID TEXT COLLATE NOCASE,
    -- Names an attending physician who is not in tbCoDoctor.
    PhysicianName TEXT,
    BloodType TEXT
);
CREATE INDEX ixLabRequestRefNum ON tbLabRequest (RefNum);

CREATE VIEW vwLabRequest AS
SELECT r.*, v.Code, e.LabExam AS ExamName, e.SectionID, e.Specimen, e.Method, v.FormType, v.ValueType
FROM tbLabRequest r
JOIN tbCoLabExam e ON e.LabExamID = r.LabExamID
JOIN tbCoLabValues v ON v.Code = r.LabExamID;

-- One row for each request that has a saved result: its header, its verification and its sign-off.
CREATE TABLE tbLabLogbook (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabRequest,
    HospNum TEXT COLLATE NOCASE, IdNum TEXT, RefNum TEXT COLLATE NOCASE, LabExamID TEXT COLLATE NOCASE, FormType TEXT,
    EncodedBy TEXT,
    AccessionNum TEXT, SampleSubmitted TEXT, LRATime TEXT, DateFinished TEXT, ResultDate TEXT,
    Method TEXT, Remarks TEXT, EntryMode INTEGER, InstrumentID TEXT,
    VerifyBy TEXT COLLATE NOCASE, VerifyDate TEXT,
    MedTechID TEXT COLLATE NOCASE, PerformCode TEXT COLLATE NOCASE, Pathologist TEXT COLLATE NOCASE, Department TEXT
);
CREATE INDEX ixLabLogbookHospNum ON tbLabLogbook (HospNum);
CREATE INDEX ixLabLogbookRefNum ON tbLabLogbook (RefNum);

CREATE TABLE tbLabResultEdit (RequestNum TEXT COLLATE NOCASE REFERENCES tbLabLogbook, EditedBy TEXT, EditDate TEXT);
CREATE INDEX ixLabResultEdit ON tbLabResultEdit (RequestNum);

CREATE TABLE tbLabResultSummary (RequestNum TEXT COLLATE NOCASE REFERENCES tbLabRequest, Summary TEXT);
CREATE INDEX ixLabResultSummary ON tbLabResultSummary (RequestNum);

-- The result row that most fixed-layout windows share. What a column means depends on the window.
CREATE TABLE tbLabResultHcodes (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    result1 TEXT, result2 TEXT, result3 TEXT, result4 TEXT, result5 TEXT, result6 TEXT, result7 TEXT, result8 TEXT,
    result9 TEXT, result10 TEXT, result11 TEXT, result12 TEXT, result13 TEXT, result14 TEXT, result15 TEXT,
    result16 TEXT, result17 TEXT, result18 TEXT, result19 TEXT, result20 TEXT, result21 TEXT, result22 TEXT,
    result23 TEXT, result24 TEXT, result25 TEXT, result26 TEXT, result27 TEXT, result28 TEXT, result29 TEXT,
    result30 TEXT, result31 TEXT, result32 TEXT, result33 TEXT, result34 TEXT, result35 TEXT, result36 TEXT,
    result37 TEXT, result38 TEXT, result39 TEXT, result40 TEXT, result41 TEXT, result42 TEXT, result43 TEXT,
    result44 TEXT, result45 TEXT, result46 TEXT, result47 TEXT, result48 TEXT, result49 TEXT, result50 TEXT,
    result51 TEXT, result52 TEXT, result53 TEXT, result54 TEXT, result55 TEXT, result56 TEXT, result57 TEXT,
    result58 TEXT, result59 TEXT, result60 TEXT
);

-- Results that an instrument has downloaded. The windows only ask whether there are any.
CREATE TABLE tbLabInstrumentDLHemaResult (RequestNum TEXT COLLATE NOCASE REFERENCES tbLabRequest, Test TEXT, Result TEXT);
CREATE INDEX ixLabInstrumentDLHemaResult ON tbLabInstrumentDLHemaResult (RequestNum);

-- Each request with itself, and with the requests that an entry mode other than 0 takes along: the patient's single
-- examinations of the same form type, section and specimen on the same charge slip. A save writes one header to all,
-- so they either have no result yet or have the same header. What an instrument has filled is never taken along.
CREATE VIEW vwLabRequestBatch AS
SELECT own.RequestNum AS OpenedNum, other.RequestNum, other.Code, other.FormType, otherLog.VerifyDate,
       otherLog.RequestNum IS NOT NULL AS IsSaved
FROM vwLabRequest own
JOIN vwLabRequest other ON other.RequestNum = own.RequestNum OR other.RefNum = nullif(own.RefNum, '')
LEFT JOIN tbLabLogbook ownLog ON ownLog.RequestNum = own.RequestNum
LEFT JOIN tbLabLogbook otherLog ON otherLog.RequestNum = other.RequestNum
WHERE other.RequestNum = own.RequestNum
   OR own.FormType NOT IN ('P', 'H', '4') AND other.FormType = own.FormType AND other.HospNum = own.HospNum
      AND other.SectionID IS own.SectionID AND other.Specimen IS own.Specimen
      AND otherLog.AccessionNum IS ownLog.AccessionNum AND otherLog.SampleSubmitted IS ownLog.SampleSubmitted
      AND otherLog.LRATime IS ownLog.LRATime AND otherLog.DateFinished IS ownLog.DateFinished
      AND otherLog.Method IS ownLog.Method AND otherLog.Remarks IS ownLog.Remarks
      AND NOT EXISTS (SELECT 1 FROM tbLabInstrumentDLHemaResult WHERE RequestNum IN (own.RequestNum, other.RequestNum));

CREATE TABLE tbStockCard (
    MachineRef TEXT COLLATE NOCASE, ChargeRef TEXT COLLATE NOCASE, RefNum TEXT COLLATE NOCASE,
    ItemCode TEXT, TransDate TEXT, Quantity REAL, Amount REAL, UserID TEXT, LocationID TEXT
);
CREATE INDEX ixStockCard ON tbStockCard (ChargeRef);
