-- The number and the received and released moments of these results are in tbLabLogbook, their doctors in tbLabRequest.

-- ClinicalDiagnosis holds the histopathologic diagnosis, and Diagnosis the clinical history.
CREATE TABLE tbLabResultHistopath (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Specimen TEXT, ClinicalDiagnosis TEXT, GrossDescription TEXT, Diagnosis TEXT, Comments TEXT,
    ResultDate TEXT, strRequestDate TEXT
);

-- Specimen holds the whole check-list and SpAdequacy its three texts, each joined by "|".
CREATE TABLE tbLabResultBethesda (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Specimen TEXT, SpAdequacy TEXT, Remarks TEXT, ResultDate TEXT
);

-- Each check group is a string with one digit for each of its boxes.
CREATE TABLE tbLabResultPapsmear (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    Pregnant INTEGER, Gravida TEXT, Para TEXT, LMP TEXT, ClinicalComments TEXT, Smear INTEGER, SmearRemarks TEXT,
    Benign TEXT, Inflammation TEXT, Organism TEXT, Category TEXT, Epithelial INTEGER, Squamous TEXT, Glandular TEXT,
    MI TEXT, Hormonal INTEGER, Remarks TEXT
);
