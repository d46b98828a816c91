-- Urinalysis

INSERT INTO tbCoLabExam VALUES ('501', 'Routine Urinalysis', 'CM', 'Urine', 'Reagent strip and microscopy');
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES ('501', 'H', 'U');

INSERT INTO tbCoLabReagents VALUES ('R50', 'Urisel 10 Strip Reader');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES ('501', 'R50');
INSERT INTO tbCoLabReagentItem VALUES
    ('501', 'R50', '5010', 'Urine reagent strip, 10 parameters', 'strip', 1, 18.5, 'Calder Medical'),
    ('501', 'R50', '5011', 'Conical centrifuge tube, 12 mL', 'piece', 2, 6.25, 'Calder Medical');

INSERT INTO tbLabUrinalysis_RefRange VALUES (
    '0-2', '0-3', '0-3', '0-5', '0-10', '0-20', '0-2', '0-6', '0', '0-1',
    '0-11', '0-17', '0-13', '0-28', '0-55', '0-110', '0-6', '0-33', '0-1', '0-2'
);

WITH shared (Keys, Items) AS (VALUES
    ('[0]', '["Straw", "Light Yellow", "Yellow", "Dark Yellow", "Amber"]'),
    ('[1]', '["Clear", "Slightly Hazy", "Hazy", "Cloudy", "Turbid"]'),
    ('[2]', '["5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5"]'),
    ('[3]', '["1.005", "1.010", "1.015", "1.020", "1.025", "1.030"]'),
    ('[4, 7, 8, 9, 10, 11]', '["Negative", "Trace", "1+", "2+", "3+", "4+"]'),
    ('[5]', '["Negative", "Positive"]'),
    ('[6]', '["Normal", "1+", "2+", "3+"]'),
    ('[12]', '["None", "Hyaline", "Fine granular", "Coarse granular", "Waxy"]'),
    ('[13, 20]', '["0-2", "2-5", "5-10", "10-20", "20-50", "Too numerous to count"]'),
    ('[14, 15, 17, 18, 19]', '["None", "Rare", "Few", "Moderate", "Many"]'),
    ('[16]', '["None", "Calcium oxalate", "Uric acid", "Triple phosphate"]')
)
INSERT INTO tbCoLabPickList SELECT 'Urinalysis', each.value, '0', Items FROM shared, json_each(Keys) each;
INSERT INTO tbCoLabPickList VALUES ('Urinalysis', '0', '1', '["Red", "Brown", "Colorless"]');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('50001', 'H1001', '501', 'CS50001'),
    ('50002', 'H1002', '501', 'CS50002');

-- An earlier, verified result of the first patient.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
VALUES ('50003', 'H1001', '501', 'CS50003', '2026-03-09 07:40:00');
EXEC OstravelDLL_SaveToLogbook SELECT '50003', '', 'MT02', '03/09/2026 08:05 AM', '03/09/2026 08:10 AM', 'U-26-0311';
EXEC Lab_Save_Urinalysis SELECT '50003', '03/09/2026 08:05 AM', '03/09/2026 08:10 AM', 'U-26-0311',
    'Yellow', 'Hazy', '6.5', '1.020', '2+', 'Positive', 'Normal', 'Negative', 'Trace', '1+', 'Negative', 'Negative',
    'None', '2-5', 'Few', 'Rare', 'None', 'Many', 'Few', 'None', '20-50',
    'Suggest urine culture and sensitivity.', 'Reagent strip and microscopy', '03/09/2026 09:15 AM',
    '4', '32', '3', '', 'Few', '85', '', '32', '0', '', '', '',
    '0-28', '0-17', '0-33', '0-2', '0-110', '0-5', '0-3', '0-6', '0-1', '0-20', '';
EXEC LAB_Save_VerifyResults SELECT '50003', 'MT03';
EXEC Lab_UpdateMedTech SELECT '50003', 'MT03', 'D201', 'MT02', '';
UPDATE tbLabLogbook SET ResultDate = '2026-03-09 09:12:00', VerifyDate = '2026-03-09 09:20:00' WHERE RequestNum = '50003';

-- Body fluid

INSERT INTO tbCoLabExam VALUES ('510', 'Body Fluid Analysis', 'CM', 'Body fluid', 'Manual chamber count');
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES ('510', 'H', 'L');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('51001', 'H1005', '510', 'CS51001'),
    ('51002', 'H1002', '510', 'CS51002');

-- The second request was run on an instrument, which locks its window.
INSERT INTO tbLabInstrumentDLHemaResult VALUES
    ('51002', 'WBC', '420 /µL'), ('51002', 'RBC', '1,000 /µL'), ('51002', 'MN%', '78'), ('51002', 'PMN%', '22');
UPDATE tbLabRequest SET RequestDate = '2026-03-10 09:30:00' WHERE RequestNum = '51002';
EXEC OstravelDLL_SaveToLogbook SELECT '51002', '', 'MT02', '03/10/2026 10:05 AM', '03/10/2026 10:10 AM', 'BF-26-0042';
EXEC Lab_Save_BodyFluids SELECT 0, '51002', '03/10/2026 10:05 AM', '03/10/2026 10:10 AM', 'BF-26-0042',
    'Straw', 'Straw', '', '', '', '', 'Clear', 'Slightly hazy', '', '', '', '', '12 mL', '10 mL', '', '', '', '',
    '420 /µL', '1,000 /µL', '78', '22', 'Pleural fluid, right.', 'Automated cell count', '03/10/2026 10:50 AM';
UPDATE tbLabLogbook SET ResultDate = '2026-03-10 10:48:00' WHERE RequestNum = '51002';

-- Fecalysis, stool and stone

INSERT INTO tbCoLabExam VALUES
    ('520', 'Routine Fecalysis', 'CM', 'Stool', 'Direct fecal smear'),
    ('521', 'Fecal Occult Blood', 'CM', 'Stool', 'Guaiac test'),
    ('530', 'Stool Examination', 'CM', 'Stool', 'Direct fecal smear'),
    ('550', 'Stone Analysis', 'CM', 'Calculus', 'Qualitative chemical analysis');
INSERT INTO tbCoLabValues (Code, FormType, ValueType)
VALUES ('520', 'H', 'E'), ('521', 'H', 'O'), ('530', 'H', 'S'), ('550', 'H', 'B');

INSERT INTO tbCoLabReagents VALUES ('R51', 'Fecal Smear Set');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES ('520', 'R51');
INSERT INTO tbCoLabReagentItem VALUES
    ('520', 'R51', '5020', 'Glass slide with cover slip', 'piece', 2, 3.5, 'Calder Medical'),
    ('520', 'R51', '5021', 'Iodine solution', 'mL', 0.5, 4, 'Calder Medical');

-- The three windows share these lists by number, so most of them must serve fields of different kinds.
-- Only the stone window shows 8 and 9.
WITH shared (Keys, Selector, Items) AS (VALUES
    ('[0]', '0', '["Brown", "Light Brown", "Dark Brown", "Yellow", "Green", "Black", "Red", "Gray", "White"]'),
    ('[1]', '0', '["Formed", "Semi-formed", "Soft", "Mucoid", "Watery", "Hard"]'),
    ('[1]', '1', '["Granular", "Powdery"]'),
    ('[2, 3, 4, 5, 6, 7, 8]', '0', '["Negative", "Positive"]'),
    ('[2]', '1', '["5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0"]'),
    ('[3, 8]', '1', '["Trace"]'),
    ('[4, 5]', '1', '["0-2", "2-5", "5-10", "10-20", "Over 20"]'),
    ('[6, 7]', '1', '["Few", "Moderate", "Many", "0-2", "2-5", "5-10", "10-20", "Over 20"]'),
    ('[9]', '0', '["Under 2 mm", "2-5 mm", "5-10 mm", "10-20 mm", "Over 20 mm"]'),
    ('[10, 11, 12, 13, 14, 15, 16]', '0', '["None seen", "Rare", "Few", "Moderate", "Many"]')
)
INSERT INTO tbCoLabPickList SELECT 'Fecalysis', each.value, Selector, Items FROM shared, json_each(Keys) each;

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('52001', 'H1006', '520', 'CS52001'),
    ('52002', 'H1005', '521', 'CS52002'),
    ('53001', 'H1003', '530', 'CS53001'),
    ('55001', 'H1002', '550', 'CS55001');

-- Semen

INSERT INTO tbCoLabExam VALUES ('540', 'Semen Analysis', 'CM', 'Semen', 'Manual microscopy');
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES ('540', 'H', 'F');

INSERT INTO tbCoLabReagents VALUES ('R52', 'Sperm Counting Set');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES ('540', 'R52');
INSERT INTO tbCoLabReagentItem VALUES ('540', 'R52', '5040', 'Sperm diluting fluid', 'mL', 2, 9, 'Calder Medical');

INSERT INTO tbCoLabPickList VALUES
    ('SemenAnalysis', '0', '0', '["1.0 mL", "1.5 mL", "2.0 mL", "2.5 mL", "3.0 mL", "3.5 mL", "4.0 mL", "5.0 mL"]'),
    ('SemenAnalysis', '1', '0', '["Grayish White", "Pearly White", "Yellowish", "Reddish Brown"]'),
    ('SemenAnalysis', '2', '0', '["Opalescent", "Translucent", "Turbid", "Clear"]'),
    ('SemenAnalysis', '3', '0', '["Normal", "Slightly Viscous", "Highly Viscous", "Watery"]'),
    ('SemenAnalysis', '4', '0', '["15 minutes", "30 minutes", "45 minutes", "60 minutes", "Incomplete"]'),
    ('SemenAnalysis', '5', '0', '["7.0", "7.2", "7.5", "7.8", "8.0", "8.5"]');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES ('54001', 'H1004', '540', 'CS54001');
