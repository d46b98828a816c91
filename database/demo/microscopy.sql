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
