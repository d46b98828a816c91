-- Bacteriology culture

CREATE TABLE tbLab_BuildCulture (Code INTEGER PRIMARY KEY, Description TEXT COLLATE NOCASE UNIQUE);

CREATE TABLE tbLab_BuildMicroTesting (Code TEXT COLLATE NOCASE PRIMARY KEY, Description TEXT COLLATE NOCASE);

CREATE TABLE tbLab_BuildMicroCategory (Category TEXT PRIMARY KEY, Description TEXT);

-- The antibiotics of each organism category and test group. Keys that start with 00 are those of added antibiotics.
CREATE TABLE tbLab_BuildMicroPanel (
    RowKey TEXT COLLATE NOCASE PRIMARY KEY CHECK (RowKey NOT LIKE '00%'),
    Category TEXT REFERENCES tbLab_BuildMicroCategory,
    TestGroup TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE REFERENCES tbLab_BuildMicroTesting
);
CREATE INDEX ixLab_BuildMicroPanel ON tbLab_BuildMicroPanel (Category, TestGroup, RowKey);

-- One row for each antibiotic that the window showed, in its order. Every row repeats the report's texts.
CREATE TABLE tbLABResultMicrobiology (
    RequestNum TEXT COLLATE NOCASE REFERENCES tbLabLogbook, Sequence INTEGER,
    RowKey TEXT COLLATE NOCASE, Culture TEXT, Isolate TEXT, ResultS TEXT, ResultI TEXT, ResultR TEXT, FormType TEXT,
    PreSpecimen TEXT, PreTest TEXT, PreSite TEXT, PreOther1 TEXT, PreOther2 TEXT, PreReport TEXT,
    FinalSpecimen TEXT, FinalTest TEXT, FinalSite TEXT, FinalOther1 TEXT, FinalOther2 TEXT, FinalReport TEXT,
    Others TEXT,
    PRIMARY KEY (RequestNum, Sequence)
);

-- Every antibiotic that was ever added to a request's panels, in the order of adding.
CREATE TABLE tbLABResultMicrobiologyAdd (
    RequestNum TEXT COLLATE NOCASE REFERENCES tbLabLogbook, Sequence INTEGER,
    RowKey TEXT COLLATE NOCASE, Code TEXT, Description TEXT, TargetGrid INTEGER, TestGroup TEXT COLLATE NOCASE,
    PRIMARY KEY (RequestNum, Sequence)
);

-- Culture and sensitivity

CREATE TABLE tbCoBacteria (Code INTEGER PRIMARY KEY, Description TEXT COLLATE NOCASE, UserId TEXT, Status TEXT);
CREATE INDEX ixCoBacteria ON tbCoBacteria (Description);

CREATE TABLE tbCoAntibiotic (Code TEXT COLLATE NOCASE PRIMARY KEY, Description TEXT COLLATE NOCASE, Status TEXT);
CREATE INDEX ixCoAntibiotic ON tbCoAntibiotic (Status, Description);

-- Organism holds the preliminary report, and Microscopy the final report of a culture without growth.
CREATE TABLE tbLabResultCS (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    FinalResult TEXT, ResultDate TEXT, Specimen TEXT, Organism TEXT, ColonyCount TEXT, InoculationDate TEXT,
    Additional TEXT, Microscopy TEXT, Org1 TEXT, Org2 TEXT, Org3 TEXT, Org4 TEXT,
    Org1Comments TEXT, Org2Comments TEXT, Org3Comments TEXT, Org4Comments TEXT,
    PusCells TEXT, EpithCells TEXT, GSReading TEXT, KOHReading TEXT
);

CREATE TABLE tbLabResultCSCodes (
    RequestNum TEXT COLLATE NOCASE REFERENCES tbLabLogbook, Organism INTEGER, Code TEXT COLLATE NOCASE,
    Reference TEXT, Reading TEXT, Result TEXT COLLATE NOCASE,
    PRIMARY KEY (RequestNum, Organism, Code)
);

CREATE TABLE tbLabResultCSLog (
    RequestNum TEXT COLLATE NOCASE REFERENCES tbLabLogbook, UserID TEXT COLLATE NOCASE, LogDate TEXT
);
CREATE INDEX ixLabResultCSLog ON tbLabResultCSLog (RequestNum);

-- Gram stain and tuberculosis culture

-- LAB_Save_GramStain tells what each column holds.
CREATE TABLE tbLabResultGramStain (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Specimen TEXT, Result TEXT, Pus1 TEXT, Pus2 TEXT, Epithelial1 TEXT, Epithelial2 TEXT, Organism TEXT, Seen TEXT,
    AFB TEXT, Smear TEXT, KOH TEXT, Remarks TEXT, Result2 TEXT, Result3 TEXT, Result4 TEXT
);

-- A drug is 0 for resistant, 1 for sensitive, and empty when it was not answered.
CREATE TABLE tbLabResultTB (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Specimen TEXT, AFBSmear TEXT, Conventional TEXT, MGIT TEXT, Days TEXT, Hours TEXT, Identification TEXT,
    Streptomycin TEXT, Isoniazid TEXT, Rifampicin TEXT, Etambutol TEXT, Pyrazinamide TEXT, Others TEXT, PreReport TEXT
);
