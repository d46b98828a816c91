-- Examinations 3, 84 and 207 have layouts of their own.
INSERT INTO tbCoLabExam VALUES
    ('801', 'Crossmatching', 'BB', 'Whole blood', 'Tube Method'),
    ('3', 'Major Crossmatch', 'BB', 'Whole blood', 'Tube Method'),
    ('802', 'ABO and Rh Typing', 'BB', 'Whole blood', 'Tube Method'),
    ('803', 'Activated Partial Thromboplastin Time', 'HEM', 'Citrated plasma', 'Optical clot detection'),
    ('84', 'Prothrombin Time', 'HEM', 'Citrated plasma', 'Optical clot detection'),
    ('207', 'APTT with Mixing Study', 'HEM', 'Citrated plasma', 'Optical clot detection'),
    ('804', 'Thrombin Time', 'HEM', 'Citrated plasma', 'Tilt tube'),
    ('805', 'Typhidot', 'SER', 'Serum', 'Dot enzyme immunoassay'),
    ('806', 'Antiphospholipid Antibody Panel', 'SER', 'Citrated plasma and serum', 'Clotting assays and ELISA'),
    ('807', 'ANA Panel', 'SER', 'Serum', 'Indirect immunofluorescence'),
    ('808', 'Arterial Blood Gas', 'CHE', 'Arterial blood', 'Ion-selective electrode');

INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES
    ('801', 'X', '1'), ('3', 'X', '1'), ('802', 'X', '2'),
    ('803', 'H', 'A'), ('84', 'H', '0'), ('207', 'H', 'A'), ('804', 'H', '1'),
    ('805', 'H', 'T'), ('806', 'H', '8'), ('807', 'H', 'Y'), ('808', 'H', 'R');

INSERT INTO tbCoLabReagents VALUES
    ('R80', 'Sanguivel Tube Reagents'),
    ('R81', 'Coagrel K2 Analyzer'),
    ('R82', 'Entervane Dot Kit');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES
    ('801', 'R80'), ('802', 'R80'), ('803', 'R81'), ('84', 'R81'), ('207', 'R81'), ('805', 'R82'), ('806', 'R81');
INSERT INTO tbCoLabReagentItem VALUES
    ('801', 'R80', '8010', 'Anti-human globulin, polyspecific', 'drop', 6, 9.5, 'Calder Medical'),
    ('801', 'R80', '8011', 'Low ionic strength solution', 'drop', 6, 3, 'Calder Medical'),
    ('802', 'R80', '8012', 'Typing sera, anti-A, anti-B and anti-D', 'test', 1, 24, 'Calder Medical'),
    ('803', 'R81', '8020', 'Partial thromboplastin reagent', 'test', 2, 41, 'Calder Medical'),
    ('84', 'R81', '8021', 'Thromboplastin reagent', 'test', 2, 36.5, 'Calder Medical'),
    ('207', 'R81', '8020', 'Partial thromboplastin reagent', 'test', 3, 41, 'Calder Medical'),
    ('805', 'R82', '8030', 'Typhoid IgM and IgG strip pair', 'test', 1, 285, 'Calder Medical'),
    ('806', 'R81', '8022', 'Dilute viper venom reagent', 'test', 2, 310, 'Calder Medical');

-- The laboratory's own normal values for bicarbonate, base excess and oxygen saturation.
INSERT INTO tbCoLabPickList VALUES
    ('ABG', '18', '1', '["22 - 26 mmol/L"]'),
    ('ABG', '19', '1', '["-2 to +2 mmol/L"]'),
    ('ABG', '20', '1', '["95 - 100%"]');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, BloodType) VALUES
    ('80001', 'H1005', '801', 'CS80001', '"O" Rh: POSITIVE'),
    ('80002', 'H1002', '3', 'CS80002', '"B" Rh: POSITIVE'),
    ('80003', 'H1001', '802', 'CS80003', NULL);
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('80004', 'H1004', '803', 'CS80004'),
    ('80005', 'H1002', '84', 'CS80005'),
    ('80006', 'H1003', '207', 'CS80006'),
    ('80007', 'H1005', '804', 'CS80007'),
    ('80008', 'H1006', '805', 'CS80008'),
    ('80009', 'H1001', '806', 'CS80009'),
    ('80010', 'H1003', '807', 'CS80010'),
    ('80011', 'H1002', '808', 'CS80011');

-- An earlier, verified crossmatch for the patient of 80001.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
VALUES ('80012', 'H1005', '801', 'CS80012', '2026-05-18 13:10:00');
EXEC OstravelDLL_SaveToLogbook SELECT '80012', '', 'MT02', '05/18/2026 01:30 PM', '05/18/2026 01:30 PM', 'BB-26-0874';
EXEC Lab_Save_Crossmatching SELECT 0, '80012', '05/18/2026 01:30 PM', '05/18/2026 01:30 PM', 'BB-26-0874',
    '"O" Rh: POSITIVE', 'PACKED RBC', '250 mL', 'ST-26-004417', 'COMPATIBLE', 'San Telmo Blood Center',
    '0', '0', '0', '0', 'K7731-B', '0', '0', '', '', '', '', '', '0', '0', '0', 'COMPATIBLE', '',
    'Unit reserved for 72 hours.', '', '"O" Rh: POSITIVE', '05/18/2026 02:40 PM', '05/06/2026', '06/10/2026',
    '0', '0', '0', 'N/A', '0', 'N/A', '0', 'N/A', '0';
EXEC LAB_Save_VerifyResults SELECT '80012', 'MT03';
EXEC Lab_UpdateMedTech SELECT '80012', 'MT03', 'D202', 'MT02', '';
UPDATE tbLabLogbook SET ResultDate = '2026-05-18 14:36:00', VerifyDate = '2026-05-18 14:45:00' WHERE RequestNum = '80012';
