-- Results with normal values

INSERT INTO tbLabSetUp VALUES ('0');

INSERT INTO tbCoLabExam VALUES
    ('301', 'Fasting Blood Sugar', 'CHE', 'Serum', 'Hexokinase'),
    ('302', 'Creatinine', 'CHE', 'Serum', 'Enzymatic'),
    ('303', 'Total Cholesterol', 'CHE', 'Serum', 'Enzymatic'),
    ('304', 'Triglycerides', 'CHE', 'Serum', 'Enzymatic'),
    ('305', 'HDL Cholesterol', 'CHE', 'Serum', 'Enzymatic'),
    ('306', 'LDL Cholesterol', 'CHE', 'Serum', 'Calculated'),
    ('307', 'Glycated Hemoglobin (HbA1c)', 'CHE', 'Whole blood', 'Immunoturbidimetry'),
    ('308', 'Uric Acid', 'CHE', 'Serum', 'Enzymatic'),
    ('309', 'Total Calcium', 'CHE', 'Serum', 'Colorimetric'),
    ('310', 'Lipid Profile - Fasting', 'CHE', 'Serum', 'Enzymatic'),
    ('311', 'Hemoglobin', 'HEM', 'Whole blood', 'Photometry'),
    ('312', 'Hematocrit', 'HEM', 'Whole blood', 'Impedance'),
    ('313', 'Platelet Count', 'HEM', 'Whole blood', 'Impedance'),
    ('314', 'Hemogram', 'HEM', 'Whole blood', 'Impedance');

INSERT INTO tbCoLabValues VALUES
    ('301', '1', '1', '3.9 - 5.5', '3.9', '5.5', 'mmol/L', '70 - 99', '70', '99', 'mg/dL', '18', '*'),
    ('302', '1', '1', '53 - 115', '53', '115', 'µmol/L', '0.6 - 1.3', '0.6', '1.3', 'mg/dL', '88.4', '/'),
    ('303', '1', '1', '< 5.2', '0', '5.2', 'mmol/L', '< 200', '0', '200', 'mg/dL', '38.67', '*'),
    ('304', '1', '1', '< 1.7', '0', '1.7', 'mmol/L', '< 150', '0', '150', 'mg/dL', '88.57', '*'),
    ('305', '1', '1', '1.0 - 1.6', '1.0', '1.6', 'mmol/L', '40 - 60', '40', '60', 'mg/dL', '38.67', '*'),
    ('306', '1', '1', '< 3.4', '0', '3.4', 'mmol/L', '< 130', '0', '130', 'mg/dL', '38.67', '*'),
    ('307', '7', '7', '4.0 - 5.6', '4.0', '5.6', '%', '', '', '', '', '1', '*'),
    ('308', '8', '8', '155 - 428', '155', '428', 'µmol/L', '2.6 - 7.2', '2.6', '7.2', 'mg/dL', '59.48', '/'),
    ('309', 'B', 'B', '2.15 - 2.55', '2.15', '2.55', 'mmol/L', '8.6 - 10.2', '8.6', '10.2', 'mg/dL', '4', '*'),
    ('311', '1', '1', '120 - 170', '120', '170', 'g/L', '12.0 - 17.0', '12', '17', 'g/dL', '10', '/'),
    ('312', '1', '1', '0.37 - 0.50', '0.37', '0.50', 'L/L', '37 - 50', '37', '50', '%', '100', '*'),
    ('313', '1', '1', '150 - 400', '150', '400', 'x10^9/L', '150 - 400', '150', '400', 'x10^3/µL', '1', '*');
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES ('310', 'P', '1'), ('314', 'P', '1');
INSERT INTO tbCoLabProfileExams VALUES
    ('310', '303', 1), ('310', '304', 2), ('310', '305', 3), ('310', '306', 4),
    ('314', '311', 1), ('314', '312', 2), ('314', '313', 3);

INSERT INTO tbCoLabAgeValues VALUES
    ('301', 1, '2.2 - 3.3', '2.2', '3.3', '40 - 60', '40', '60'),
    ('301', 2, '3.3 - 5.6', '3.3', '5.6', '60 - 100', '60', '100'),
    ('302', 1, '27 - 88', '27', '88', '0.3 - 1.0', '0.3', '1.0'),
    ('302', 2, '27 - 62', '27', '62', '0.3 - 0.7', '0.3', '0.7'),
    ('303', 1, '1.4 - 3.5', '1.4', '3.5', '53 - 135', '53', '135'),
    ('303', 2, '< 4.4', '0', '4.4', '< 170', '0', '170'),
    ('306', 2, '< 2.8', '0', '2.8', '< 110', '0', '110');

INSERT INTO tbCoLabReagents VALUES ('R30', 'Veltrix Bench Photometer'), ('R31', 'Immunara 96 Plate Reader');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES
    ('301', 'R01'), ('302', 'R01'), ('302', 'R30'), ('303', 'R01'), ('304', 'R01'), ('305', 'R01'), ('310', 'R01');
INSERT INTO tbCoLabReagentItem VALUES
    ('301', 'R01', '3010', 'Glucose reagent cartridge', 'test', 1, 24, 'Calder Medical'),
    ('301', 'R01', '3001', 'Sample cup, 2 mL', 'piece', 2, 1.75, 'Calder Medical'),
    ('302', 'R01', '3020', 'Creatinine reagent cartridge', 'test', 1, 31, 'Calder Medical'),
    ('302', 'R30', '3021', 'Creatinine picrate reagent', 'mL', 2, 9.5, 'Calder Medical'),
    ('303', 'R01', '3030', 'Cholesterol reagent cartridge', 'test', 1, 28, 'Calder Medical'),
    ('304', 'R01', '3040', 'Triglyceride reagent cartridge', 'test', 1, 35, 'Calder Medical'),
    ('305', 'R01', '3050', 'HDL reagent cartridge', 'test', 1, 42, 'Calder Medical');
INSERT INTO tbCoLabReagentValues VALUES
    ('301', 'R01', '4.1 - 5.9', '4.1', '5.9', 'mmol/L', '74 - 106', '74', '106', 'mg/dL', '18.02'),
    ('302', 'R01', '59 - 104', '59', '104', 'µmol/L', '0.67 - 1.17', '0.67', '1.17', 'mg/dL', '88.4'),
    ('302', 'R30', '62 - 124', '62', '124', 'µmol/L', '0.7 - 1.4', '0.7', '1.4', 'mg/dL', '88.4'),
    ('304', 'R01', '0.4 - 1.8', '0.4', '1.8', 'mmol/L', '35 - 160', '35', '160', 'mg/dL', '88.5'),
    ('311', 'R02', '123 - 175', '123', '175', 'g/L', '12.3 - 17.5', '12.3', '17.5', 'g/dL', '10');
INSERT INTO tbCoLabSexValues VALUES
    ('302', 'R01', '59', '104', '45', '84', 'µmol/L'),
    ('311', 'R02', '140', '175', '123', '153', 'g/L');

INSERT INTO tbCoLabInterpretation VALUES
    ('301', 'Hemolyzed', 'Hemolyzed sample'),
    ('304', 'Above range', 'Above measuring range'),
    ('304', 'Lipemic', 'Grossly lipemic sample.' || char(13, 10) || 'Repeat after fasting.'),
    ('306', 'Not calculated', 'Not calculated');

INSERT OR IGNORE INTO tbCoLabPickList VALUES
    ('Method', 'CHE', '0', '["Enzymatic", "Hexokinase", "Colorimetric", "Immunoturbidimetry"]'),
    ('Method', 'CHE', '1', '["Ion-selective electrode", "Calculated"]'),
    ('Method', 'HEM', '0', '["Impedance", "Photometry", "Manual count"]');

-- With an entry mode other than 0, 30001 and 30002 are entered together.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('30001', 'H1002', '301', 'CS30001'),
    ('30002', 'H1002', '302', 'CS30001'),
    ('30003', 'H1002', '310', 'CS30001'),
    ('30004', 'H1003', '307', 'CS30004'),
    ('30005', 'H1003', '308', 'CS30005'),
    ('30006', 'H1005', '309', 'CS30006');

-- Saved results: two earlier visits of that patient, the first samples of today's slip, and an instrument's hemogram.
CREATE TEMP TABLE saved (RequestNum, HospNum, Exam, RefNum, Day, Results);
INSERT INTO saved VALUES
    ('30011', 'H1002', '310', 'CS30011', '2026-02-16', '{"303": 6.8, "304": 2.9, "305": 0.9, "306": 4.6}'),
    ('30012', 'H1002', '301', 'CS30011', '2026-02-16', '{"301": 7.4}'),
    ('30013', 'H1002', '310', 'CS30013', '2026-07-20', '{"303": 5.9, "304": 2.1, "305": 1.1, "306": 3.8}'),
    ('30014', 'H1002', '301', 'CS30013', '2026-07-20', '{"301": 6.5}'),
    ('30015', 'H1002', '301', 'CS30001', date('now', 'localtime'), '{"301": 5.8}'),
    ('30016', 'H1002', '310', 'CS30001', date('now', 'localtime'), '{"303": 5.3, "304": 1.8, "305": 1.2, "306": 3.3}'),
    ('30020', 'H1004', '314', 'CS30020', date('now', 'localtime'), '{"311": 148, "312": 0.44, "313": 263}');
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
SELECT RequestNum, HospNum, Exam, RefNum, Day || ' 06:30:00' FROM saved;
-- `->` gives a result as it is written: JSON numbers read as values would go through the C library's locale.
EXEC Lab_FormMaker_SaveResultWithNormalValues
SELECT s.RequestNum, v.Code, s.Results -> each.fullkey, v.sNValue, v.sUnit, v.sMin, v.sMax,
       round(iif(v.Operator = '*', (s.Results -> each.fullkey) * v.Factor,
                 (s.Results -> each.fullkey) * 1.0 / v.Factor), 1) || '',
       v.cNValue, v.cUnit, v.cMin, v.cMax, v.Factor, v.FormType, each.id, 'C-' || s.RequestNum, '', '',
       s.Day || ' 06:50:00', s.Day || ' 07:00:00', '', 'MT02', 'N', e.Method, s.Day || ' 08:10:00'
FROM saved s, json_each(s.Results) each
JOIN tbCoLabValues v ON v.Code = each.key
JOIN tbCoLabExam e ON e.LabExamID = s.Exam;
EXEC Lab_UpdateMedTech SELECT RequestNum, 'MT03', 'D201', 'MT02', '' FROM saved WHERE RequestNum <> '30020';
UPDATE tbLabLogbook SET ResultDate = DateFinished, VerifyBy = 'MT03', VerifyDate = datetime(DateFinished, '+5 minutes')
WHERE RequestNum IN (SELECT RequestNum FROM saved WHERE RequestNum <> '30020');
DROP TABLE saved;

UPDATE tbLabLogbook SET InstrumentID = 'H5', PerformCode = 'MT02' WHERE RequestNum = '30020';
-- An instrument's result is saved with the normal values of its reagent, which its window shows.
UPDATE tbLabResultNValues AS r
SET NValues = n.sNValue, Unit = n.sUnit, MinValue = n.sMin, MaxValue = n.sMax,
    CNValues = n.cNValue, CUnit = n.cUnit, CMinValue = n.cMin, CMaxValue = n.cMax, Factor = n.Factor
FROM tbLabLogbook l
JOIN tbLabInstrumentName i ON i.InstrumentID = l.InstrumentID
JOIN tbCoLabReagentValues n ON n.ReagentCode = i.ReagentCode
WHERE l.RequestNum = r.RequestNum AND n.Code = r.ItemID;
INSERT INTO tbLabInstrumentDLHemaResult VALUES ('30020', 'HGB', '148'), ('30020', 'HCT', '0.44'), ('30020', 'PLT', '263');

-- Cut-off, index, threshold, ANA ratio, short form and Widal

INSERT OR IGNORE INTO tbCoLabExam VALUES
    ('32', 'Antistreptolysin O Titer', 'SER', 'Serum', 'Latex agglutination'),
    ('37', 'Troponin T, Qualitative', 'SER', 'Whole blood', 'Immunochromatography'),
    ('39', 'Serum Ketones', 'CHE', 'Serum', 'Nitroprusside'),
    ('59', 'ANA Profile', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('88', 'Anti-HCV', 'SER', 'Serum', 'Chemiluminescence'),
    ('320', 'HBsAg', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('321', 'Anti-HBs', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('322', 'Anti-HBc, Total', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('323', 'Hepatitis B Profile', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('324', 'Anti-HAV IgM', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('325', 'Rubella IgG', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('326', 'HIV 1/2 Antibody', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('327', 'HIV p24 Antigen', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('328', 'HIV Screening', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('330', 'Anti-dsDNA', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('331', 'Anti-Sm', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('332', 'Anti-U1-snRNP', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('333', 'Anti-SS-A/Ro', 'SER', 'Serum', 'Enzyme immunoassay'),
    ('340', 'C-Reactive Protein', 'SER', 'Serum', 'Latex agglutination'),
    ('341', 'Rheumatoid Factor', 'SER', 'Serum', 'Latex agglutination'),
    ('343', 'Antistreptolysin O, Latex', 'SER', 'Serum', 'Latex agglutination'),
    ('342', 'Arthritis Screen', 'SER', 'Serum', 'Latex agglutination'),
    ('350', 'Widal Test', 'SER', 'Serum', 'Tube agglutination');
INSERT OR IGNORE INTO tbCoLabValues (Code, FormType, ValueType, sUnit) VALUES
    ('32', '5', '5', ''), ('37', '5', '5', ''), ('39', 'D', 'D', ''), ('59', 'P', '5', ''), ('88', '5', '5', 'S/CO'),
    ('320', '5', '5', 'S/CO'), ('321', '5', '5', 'mIU/mL'), ('322', '5', '5', 'S/CO'), ('323', 'P', '5', ''),
    ('324', '5', 'A', ''), ('325', 'I', 'I', 'IU/mL'),
    ('326', '5', '5', 'S/CO'), ('327', '5', '5', 'S/CO'), ('328', 'P', 'V', ''),
    ('330', '5', '5', ''), ('331', '5', '5', ''), ('332', '5', '5', ''), ('333', '5', '5', ''),
    ('340', 'D', 'D', 'mg/L'), ('341', 'D', 'D', 'IU/mL'), ('343', 'D', 'D', 'IU/mL'), ('342', 'P', 'D', ''),
    ('350', 'W', 'W', '');
INSERT INTO tbCoLabProfileExams VALUES
    ('323', '320', 1), ('323', '321', 2), ('323', '322', 3),
    ('328', '326', 1), ('328', '327', 2),
    ('59', '330', 1), ('59', '331', 2), ('59', '332', 3), ('59', '333', 4),
    ('342', '340', 1), ('342', '341', 2);
INSERT INTO tbCoLabThreshold VALUES
    ('325', 0, 'Below 5: not immune'), ('325', 5, '5 to 9.9: equivocal'), ('325', 10, '10 and above: immune');

INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES ('320', 'R31'), ('340', 'R30'), ('350', 'R30');
INSERT INTO tbCoLabReagentItem VALUES
    ('320', 'R31', '3200', 'HBsAg microwell strip', 'well', 3, 48, 'Calder Medical'),
    ('340', 'R30', '3400', 'CRP latex reagent', 'test', 1, 22, 'Calder Medical'),
    ('350', 'R30', '3500', 'Febrile antigen set', 'test', 1, 65, 'Calder Medical');

-- With an entry mode other than 0, the short forms 30031, 30032 and 30036 are entered together.
-- 30033 is on their charge slip too, but belongs to another section.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('30021', 'H1004', '320', 'CS30021'),
    ('30022', 'H1004', '323', 'CS30022'),
    ('30023', 'H1006', '324', 'CS30023'),
    ('30024', 'H1001', '325', 'CS30024'),
    ('30025', 'H1004', '328', 'CS30025'),
    ('30026', 'H1003', '59', 'CS30026'),
    ('30027', 'H1006', '32', 'CS30027'),
    ('30028', 'H1005', '37', 'CS30028'),
    ('30029', 'H1002', '88', 'CS30029'),
    ('30031', 'H1005', '340', 'CS30031'),
    ('30032', 'H1005', '341', 'CS30031'),
    ('30033', 'H1005', '39', 'CS30031'),
    ('30036', 'H1005', '343', 'CS30031'),
    ('30034', 'H1003', '342', 'CS30034'),
    ('30035', 'H1006', '350', 'CS30035');

-- Panels with printed normal ranges. Request 30100 + n is for panel n.

INSERT INTO tbCoLabExam (LabExamID, LabExam, SectionID, Specimen) VALUES
    ('360', 'Prothrombin Time', 'HEM', 'Citrated plasma'),
    ('361', 'Coombs Test', 'BB', 'Whole blood'),
    ('362', 'Bleeding and Clotting Time', 'HEM', 'Whole blood'),
    ('363', 'Antistreptolysin O', 'SER', 'Serum'),
    ('364', 'Glycohemoglobin', 'CHE', 'Whole blood'),
    ('365', 'CA 15-3', 'SER', 'Serum'),
    ('366', 'Alpha-Fetoprotein', 'SER', 'Serum'),
    ('367', 'Beta HCG', 'SER', 'Serum'),
    ('368', 'Thyroid Panel', 'SER', 'Serum'),
    ('369', 'Fertility Hormones', 'SER', 'Serum'),
    ('370', 'Prostate-Specific Antigen', 'SER', 'Serum'),
    ('371', 'Ferritin', 'SER', 'Serum');
INSERT INTO tbCoLabValues (Code, FormType, ValueType)
SELECT LabExamID, 'H', 'X' FROM tbCoLabExam WHERE LabExamID BETWEEN '360' AND '371' AND length(LabExamID) = 3;

-- A request without a result opens at the panel that the host names, so all but the first have a result already.
CREATE TEMP TABLE panels (Panel, HospNum, SampleNumber, Results);
INSERT INTO panels VALUES
    (0, 'H1002', NULL, NULL),
    (1, 'H1001', 'BB-26-0881', '{"Patient": "Group O, Rh positive", "Direct": "NEGATIVE", "Indirect": "NEGATIVE"}'),
    (2, 'H1006', 'H-26-0903', '{"Bleeding": "3 min 30 sec", "Clotting": "9 min"}'),
    (3, 'H1006', 'SR-26-0415', '{"Patient": "180 IU/ml"}'),
    (4, 'H1005', 'CH-26-0736', '{"Patient": "5.4%"}'),
    (5, 'H1003', 'SR-26-0416', '{"Patient": "18.2 U/ml"}'),
    (6, 'H1002', 'SR-26-0417', '{"Patient": "4.60 ng/ml"}'),
    (7, 'H1001', 'SR-26-0418', '{"Patient": "2,450"}'),
    (8, 'H1003', 'SR-26-0419',
     '{"TUptake": "0.98", "T3": "1.3", "T4": "7.1", "FTI": "7.2", "PBI": "5.5", "TSH": "2.1", "FT4": "1.2"}'),
    (9, 'H1001', 'SR-26-0420', '{"LH": "6.4", "FSH": "7.8", "Prolactin": "12.5"}'),
    (10, 'H1002', 'SR-26-0421', '{"TotalPSA": "2.10", "FreePSA": "0.520"}'),
    (11, 'H1005', 'SR-26-0422', '{"Patient": "96.0"}');
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum)
SELECT 30100 + Panel, HospNum, 360 + Panel, 'CS' || (30100 + Panel) FROM panels;
EXEC OstravelDLL_SaveToLogbook
SELECT (30100 + Panel) || '', '', 'MT02', datetime('now', 'localtime', '-1 hour'), datetime('now', 'localtime'),
       SampleNumber
FROM panels WHERE Results IS NOT NULL;
EXEC LAB_Save_ResultNormalRange
SELECT (30100 + Panel) || '', Results ->> 'Patient', '', '', '', '', Results ->> 'Direct', Results ->> 'Indirect',
       Results ->> 'Bleeding', Results ->> 'Clotting', Panel || '', Results ->> 'TUptake', Results ->> 'T3',
       Results ->> 'T4', Results ->> 'FTI', Results ->> 'PBI', Results ->> 'TSH', Results ->> 'FT4', Results ->> 'LH',
       Results ->> 'FSH', Results ->> 'Prolactin', Results ->> 'TotalPSA', Results ->> 'FreePSA'
FROM panels WHERE Results IS NOT NULL;
DROP TABLE panels;
