INSERT INTO tbCoLabExam VALUES
    ('401', 'Pregnancy Test', 'CM', 'Urine', 'Immunochromatography'),
    ('402', 'Rheumatoid Factor', 'SER', 'Serum', 'Latex agglutination'),
    ('403', 'Antistreptolysin O', 'SER', 'Serum', 'Latex agglutination'),
    ('404', 'C-Reactive Protein', 'SER', 'Serum', 'Latex agglutination'),
    ('405', 'Lymphocyte Crossmatch', 'CEL', 'Whole blood', 'Complement-dependent cytotoxicity'),
    ('406', 'Peripheral Blood Smear', 'HEM', 'Whole blood', 'Light microscopy'),
    ('407', 'Weil-Felix Test', 'SER', 'Serum', 'Slide agglutination'),
    ('410', 'Magnesium', 'CHE', 'Serum', 'Colorimetry'),
    ('411', 'Inorganic Phosphorus', 'CHE', 'Serum', 'Colorimetry'),
    ('412', 'Lipase', 'CHE', 'Serum', 'Colorimetry'),
    ('413', 'Reticulocyte Count', 'HEM', 'Whole blood', 'Automated count'),
    ('420', 'Osmotic Fragility', 'HEM', 'Whole blood', 'Saline dilution'),
    ('421', 'Initial hemolysis', 'HEM', 'Whole blood', NULL),
    ('422', 'Complete hemolysis', 'HEM', 'Whole blood', NULL),
    ('423', 'Lymphocyte Subsets', 'FLW', 'Whole blood', 'Flow cytometry'),
    ('424', 'CD3+ T cells', 'FLW', 'Whole blood', NULL),
    ('425', 'CD4+ T cells', 'FLW', 'Whole blood', NULL),
    ('426', 'CD8+ T cells', 'FLW', 'Whole blood', NULL),
    ('427', 'CD4+ T cell count', 'FLW', 'Whole blood', NULL),
    ('428', 'CD8+ T cell count', 'FLW', 'Whole blood', NULL),
    ('429', 'Hemolysis Screen', 'HEM', 'Whole blood', NULL),
    ('430', 'Bone Marrow Aspirate', 'HEM', 'Bone marrow', 'Light microscopy'),
    ('440', 'Gastric Analysis', 'CM', 'Gastric fluid', NULL),
    ('441', 'Skin Scraping Examination', 'CM', 'Skin scraping', NULL);

INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES
    ('401', '2', '0'), ('405', '2', '0'), ('406', '6', '0'), ('407', 'H', 'W'),
    ('420', 'P', '3'), ('423', 'P', '2'), ('429', 'P', '6'), ('430', '4', '0'), ('440', 'Z', '0'), ('441', 'Z', '0');
INSERT INTO tbCoLabValues (Code, FormType, ValueType, sNValue, sUnit) VALUES
    ('402', '3', '0', 'Less than 8', 'IU/mL'),
    ('403', '3', '0', 'Less than 200', 'IU/mL'),
    ('404', '3', '0', 'Less than 6', 'mg/L'),
    ('421', '3', '0', '0.42 - 0.46', '% NaCl'),
    ('422', '3', '0', '0.30 - 0.34', '% NaCl'),
    ('424', '2', '0', '55 - 84', '%'),
    ('425', '2', '0', '31 - 60', '%'),
    ('426', '2', '0', '13 - 41', '%'),
    ('427', '2', '0', '410 - 1590', 'cells/mm3'),
    ('428', '2', '0', '190 - 1140', 'cells/mm3');
INSERT INTO tbCoLabValues (Code, FormType, ValueType, sMin, sMax, sUnit, cMin, cMax, cUnit, Factor, Operator) VALUES
    ('410', '9', '0', '0.66', '1.07', 'mmol/L', '1.6', '2.6', 'mg/dL', '2.43', '*'),
    ('411', '9', '0', '0.81', '1.45', 'mmol/L', '2.5', '4.5', 'mg/dL', '0.323', '/'),
    ('412', '9', '0', NULL, '60', 'U/L', NULL, NULL, NULL, NULL, NULL),
    ('413', '9', '0', '0.5', '2.5', '%', NULL, NULL, NULL, NULL, NULL);

INSERT INTO tbCoLabProfileExams VALUES
    ('420', '421', 1), ('420', '422', 2), ('429', '421', 1), ('429', '422', 2),
    ('423', '424', 1), ('423', '425', 2), ('423', '426', 3), ('423', '427', 4), ('423', '428', 5);

INSERT INTO tbCoLabInterpretation VALUES
    ('401', 'Repeat advised', 'Faint test line. Repeat on a first morning sample after 48 hours.'),
    ('405', 'Negative', 'T cell crossmatch: NEGATIVE' || char(13, 10) || 'B cell crossmatch: NEGATIVE'),
    ('405', 'Positive, B cells', 'T cell crossmatch: NEGATIVE' || char(13, 10) || 'B cell crossmatch: POSITIVE');

WITH formats (ResultColumn, Lines) AS (VALUES
    (2, 'Site of aspiration|Cellularity|Myeloid to erythroid ratio|Erythropoiesis|Granulopoiesis|Megakaryocytes'),
    (1, 'Lymphocytes and plasma cells|Iron stores|Impression|')
)
INSERT INTO tbCoLabSpecificFormat SELECT '430', ResultColumn, replace(Lines, '|', char(13, 10)) FROM formats;

INSERT INTO tbLab_BuildMyFormat VALUES
    ('440', '<FRAME-TEXT>|<TAB>|<TAB>|<TITLE>/Test/Result/Normal Value|<TABTITLE>/Basal/After Stimulation|^
Volume (mL)|<NC>|<NL>|pH|<NC>|<NL>|Free acid (mEq/L)|<NC>|<NL>|Total acid (mEq/L)|<NC>|<NL>|^
Volume (mL)|<NL>|pH|<NL>|Peak acid output (mEq/h)|<NL>|'),
    ('441', '<FRAME-TEXTLONG>|<TAB>|<TABTITLE>/Findings|^Site|<NL>|Gross appearance|<NL>|Microscopy|');

-- 40002 to 40004 share a charge slip, as do 40005 to 40007: an entry mode other than 0 shows each three together.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('40001', 'H1001', '401', 'CS40001'),
    ('40002', 'H1003', '402', 'CS40002'),
    ('40003', 'H1003', '403', 'CS40002'),
    ('40004', 'H1003', '404', 'CS40002'),
    ('40005', 'H1002', '410', 'CS40005'),
    ('40006', 'H1002', '411', 'CS40005'),
    ('40007', 'H1002', '412', 'CS40005'),
    ('40008', 'H1006', '420', 'CS40008'),
    ('40009', 'H1004', '423', 'CS40009'),
    ('40010', 'H1004', '405', 'CS40010'),
    ('40011', 'H1005', '406', 'CS40011'),
    ('40012', 'H1004', '407', 'CS40012'),
    ('40013', 'H1006', '429', 'CS40013'),
    ('40014', 'H1005', '413', 'CS40014'),
    ('40015', 'H1005', '430', 'CS40015'),
    ('40016', 'H1002', '440', 'CS40016'),
    ('40017', 'H1006', '441', 'CS40017');

-- A result that an instrument has filled.
UPDATE tbLabRequest SET RequestDate = '2026-03-10 06:50:00' WHERE RequestNum = '40014';
INSERT INTO tbLabInstrumentDLHemaResult VALUES ('40014', 'RET%', '3.4');
EXEC OstravelDLL_SaveToLogbook SELECT '40014', '', 'MT02', '03/10/2026 07:15 AM', '03/10/2026 07:20 AM', 'H-26-0874';
EXEC OstravelDLL_SaveIndividualResultEntries SELECT '40014', '0.5', '2.5', '%', '3.4', '', '', '', '', '', '', '', '',
    '', 'H-26-0874', '03/10/2026 07:15 AM', '03/10/2026 07:20 AM', '', '', '413', '', '', '', '', 'Automated count',
    '03/10/2026 07:45 AM';
