INSERT INTO tbCoLabExam VALUES
    ('601', 'Bacterial Culture with Antibiotic Panel', 'MIC', '', 'Disk diffusion'),
    ('602', 'Culture and Sensitivity', 'MIC', '', 'Disk diffusion'),
    ('603', 'Gram Stain', 'MIC', '', 'Light microscopy'),
    ('604', 'Acid-Fast Bacilli Smear', 'MIC', 'Sputum', 'Ziehl-Neelsen stain'),
    ('605', 'Tuberculosis Culture', 'MIC', '', 'Solid and liquid culture');
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES
    ('601', 'J', '1'), ('602', 'J', '2'), ('603', 'H', 'K'), ('604', 'H', '4'), ('605', 'Q', '1');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) VALUES
    ('60001', 'H1002', '601', 'CS60001'),
    ('60002', 'H1005', '602', 'CS60002'),
    ('60003', 'H1003', '603', 'CS60003'),
    ('60004', 'H1004', '604', 'CS60004'),
    ('60005', 'H1004', '605', 'CS60005');

INSERT INTO tbCoLabReagents VALUES ('R60', 'Gram Stain Set'), ('R61', 'Acid-Fast Stain Set');
INSERT INTO tbCoLabExamReagent (ExamID, ReagentCode) VALUES ('603', 'R60'), ('604', 'R61');
INSERT INTO tbCoLabReagentItem VALUES
    ('603', 'R60', '6010', 'Gram stain reagents', 'mL', 4, 2.5, 'Calder Medical'),
    ('603', 'R60', '6011', 'Frosted glass slide', 'piece', 1, 3, 'Calder Medical'),
    ('604', 'R61', '6012', 'Ziehl-Neelsen reagents', 'mL', 9, 3.25, 'Calder Medical');

-- Antibiotics

INSERT INTO tbLab_BuildMicroTesting VALUES
    ('AMK', 'Amikacin'), ('AMC', 'Amoxicillin-clavulanate'), ('AMP', 'Ampicillin'), ('SAM', 'Ampicillin-sulbactam'),
    ('AZM', 'Azithromycin'), ('ATM', 'Aztreonam'), ('CZO', 'Cefazolin'), ('FEP', 'Cefepime'), ('CTX', 'Cefotaxime'),
    ('FOX', 'Cefoxitin'), ('CAZ', 'Ceftazidime'), ('CRO', 'Ceftriaxone'), ('CXM', 'Cefuroxime'),
    ('CHL', 'Chloramphenicol'), ('CIP', 'Ciprofloxacin'), ('CLI', 'Clindamycin'), ('COL', 'Colistin'),
    ('DAP', 'Daptomycin'), ('DOX', 'Doxycycline'), ('ETP', 'Ertapenem'), ('ERY', 'Erythromycin'), ('FOS', 'Fosfomycin'),
    ('GEN', 'Gentamicin'), ('GEH', 'Gentamicin (high level)'), ('IPM', 'Imipenem'), ('LVX', 'Levofloxacin'),
    ('LNZ', 'Linezolid'), ('MEM', 'Meropenem'), ('MFX', 'Moxifloxacin'), ('NIT', 'Nitrofurantoin'),
    ('NOR', 'Norfloxacin'), ('OXA', 'Oxacillin'), ('PEN', 'Penicillin'), ('TZP', 'Piperacillin-tazobactam'),
    ('RIF', 'Rifampicin'), ('STH', 'Streptomycin (high level)'), ('TCY', 'Tetracycline'), ('TGC', 'Tigecycline'),
    ('TOB', 'Tobramycin'), ('SXT', 'Trimethoprim-sulfamethoxazole'), ('VAN', 'Vancomycin');

INSERT INTO tbCoAntibiotic SELECT Code, Description, 'A' FROM tbLab_BuildMicroTesting;
INSERT INTO tbCoAntibiotic VALUES ('CEP', 'Cephalothin', 'I');

INSERT INTO tbLab_BuildMicroCategory VALUES
    ('1', 'Enterobacteriaceae'), ('2', 'Pseudomonas aeruginosa and Acinetobacter spp.'),
    ('3', 'Staphylococcus spp.'), ('4', 'Enterococcus spp.'),
    ('5', 'Streptococcus pneumoniae'), ('6', 'Streptococcus spp. other than Streptococcus pneumoniae');

WITH panel (Category, TestGroup, Codes) AS (VALUES
    ('1', 'A', '["AMP", "CZO", "GEN", "TOB"]'),
    ('1', 'B', '["AMK", "AMC", "TZP", "CXM", "FEP", "FOX", "CRO", "CIP", "ETP", "IPM", "MEM", "SXT"]'),
    ('1', 'C', '["ATM", "CAZ", "CHL", "TCY"]'),
    ('1', 'U', '["FOS", "NIT", "NOR"]'),
    ('2', 'A', '["CAZ", "GEN", "TOB", "TZP"]'),
    ('2', 'B', '["AMK", "ATM", "FEP", "CIP", "LVX", "IPM", "MEM"]'),
    ('2', 'C', '["COL"]'),
    ('2', 'U', '["NOR"]'),
    ('3', 'A', '["ERY", "CLI", "OXA", "PEN", "SXT"]'),
    ('3', 'B', '["DAP", "LNZ", "DOX", "TCY", "VAN", "RIF"]'),
    ('3', 'C', '["CHL", "CIP", "LVX", "MFX", "GEN"]'),
    ('3', 'U', '["NIT"]'),
    ('4', 'A', '["AMP", "PEN"]'),
    ('4', 'B', '["DAP", "LNZ", "VAN"]'),
    ('4', 'C', '["GEH", "STH"]'),
    ('4', 'U', '["CIP", "LVX", "FOS", "NIT", "TCY"]'),
    ('5', 'A', '["ERY", "PEN", "SXT"]'),
    ('5', 'B', '["FEP", "CTX", "CRO", "CLI", "LVX", "MEM", "TCY", "VAN"]'),
    ('5', 'C', '["AMC", "CXM", "CHL", "LNZ", "RIF"]'),
    ('6', 'A', '["AMP", "PEN", "CLI", "ERY"]'),
    ('6', 'B', '["FEP", "CTX", "CRO", "VAN"]'),
    ('6', 'C', '["CHL", "DAP", "LVX", "LNZ"]')
)
INSERT INTO tbLab_BuildMicroPanel
SELECT printf('%s%s%02d', Category, TestGroup, each.key + 1), Category, TestGroup, each.value
FROM panel, json_each(Codes) each;

-- Cultures, organisms and templates

INSERT INTO tbLab_BuildCulture (Description) VALUES
    ('Abscess'), ('Bronchial washing'), ('Catheter tip'), ('Ear discharge'), ('Endotracheal aspirate'),
    ('Peritoneal fluid'), ('Pleural fluid'), ('Synovial fluid'), ('Tissue');

INSERT INTO tbCoBacteria (Description, UserId, Status)
SELECT value, 'MT03', 'A' FROM json_each('[
    "Acinetobacter baumannii", "Burkholderia cepacia", "Candida albicans", "Citrobacter freundii",
    "Enterobacter cloacae", "Enterococcus faecalis", "Enterococcus faecium", "Escherichia coli",
    "Haemophilus influenzae", "Klebsiella oxytoca", "Klebsiella pneumoniae", "Morganella morganii",
    "Neisseria gonorrhoeae", "Proteus mirabilis", "Pseudomonas aeruginosa", "Salmonella Typhi", "Serratia marcescens",
    "Shigella flexneri", "Staphylococcus aureus", "Staphylococcus epidermidis", "Staphylococcus saprophyticus",
    "Stenotrophomonas maltophilia", "Streptococcus agalactiae", "Streptococcus pneumoniae", "Streptococcus pyogenes"
]');

INSERT INTO tbCoLabInterpretation VALUES
    ('602', 'ESBL', 'Extended-spectrum beta-lactamase producer.'),
    ('602', 'Mixed growth', 'Mixed growth of three or more organisms. Please submit a new specimen.'),
    ('602', 'MRSA', 'Methicillin-resistant. Contact precautions are advised.'),
    ('602', 'Normal flora', 'Normal flora only. No pathogen isolated.');

-- An earlier, verified urine culture. Its window and report caption the submitted time "Released" and the finished
-- time "Received".
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
VALUES ('60006', 'H1005', '602', 'CS60006', '2026-03-09 10:05:00');
EXEC OstravelDLL_SaveToLogbook SELECT '60006', '', 'MT02', '03/11/2026 02:15 PM', '03/09/2026 10:35 AM', 'M-26-0148';
EXEC Lab_Save_CSCodes SELECT '60006', column1, column2, '1', column3, column4 FROM (VALUES
    ('AMP', '+17', '6', 'R'), ('CRO', '+23', '28', 'S'), ('CIP', '+26', '23', 'I'), ('GEN', '+15', '20', 'S'),
    ('MEM', '+23', '30', 'S*'), ('NIT', '+17', '21', 'S'), ('SXT', '+16', '8', 'R'));
EXEC Lab_Save_CSResult SELECT '0', '60006', '03/11/2026 02:10 PM', 'Urine, midstream clean catch',
    'Growth of gram-negative bacilli after 24 hours.', '>100,000 CFU/mL', '03/09/2026', '', '', '', 'M-26-0148',
    '03/11/2026 02:15 PM', '03/09/2026 10:35 AM', '', 'Escherichia coli', '', '', '', 'Disk diffusion',
    '03/09/2026 10:30 AM', 'Heavy growth.', '', '', '', 'Many', 'Few', 'Gram-negative bacilli', '', 'MT02';
EXEC LAB_Save_VerifyResults SELECT '60006', 'MT03';
EXEC Lab_UpdateMedTech SELECT '60006', 'MT03', 'D201', 'MT02', '';
UPDATE tbLabLogbook SET ResultDate = '2026-03-11 14:10:00', VerifyDate = '2026-03-11 14:20:00' WHERE RequestNum = '60006';
UPDATE tbLabResultCSLog SET LogDate = '2026-03-11 14:10:00' WHERE RequestNum = '60006';

-- A verified wound culture that grew a methicillin-resistant Staphylococcus aureus.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
VALUES ('60007', 'H1003', '601', 'CS60007', '2026-03-05 09:40:00');
EXEC OstravelDLL_SaveToLogbook SELECT '60007', '', 'MT02', '03/05/2026 10:05 AM', '03/07/2026 03:30 PM', 'B-26-0092';
EXEC LAB_Save_ResultMicrobiology SELECT '60007', p.RowKey, '09',
    'Staphylococcus aureus, methicillin-resistant (MRSA)',
    iif(p.Category = '3' AND p.Code IN ('SXT', 'DAP', 'LNZ', 'DOX', 'TCY', 'VAN', 'RIF', 'CHL', 'GEN', 'NIT'), 'ü', ''),
    iif(p.Category = '3' AND p.Code = 'MFX', 'ü', ''),
    iif(p.Category = '3' AND p.Code IN ('ERY', 'CLI', 'OXA', 'PEN', 'CIP', 'LVX'), 'ü', ''),
    '1', '5', '01', 'Left lower leg', '', '',
    'Direct smear: many pus cells, gram-positive cocci in clusters. Culture in progress.', '', '', '', '', '', '', ''
FROM tbLab_BuildMicroPanel p WHERE p.Category IN ('3', '4') ORDER BY p.TestGroup, p.Category, p.RowKey;
EXEC LAB_Save_VerifyResults SELECT '60007', 'MT03';
EXEC Lab_UpdateMedTech SELECT '60007', 'MT03', 'D201', 'MT02', '';
UPDATE tbLabLogbook SET ResultDate = '2026-03-07 15:20:00', VerifyDate = '2026-03-07 15:40:00'
WHERE RequestNum = '60007';

-- A blood culture that grew nothing in five days, not verified yet.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate)
VALUES ('60008', 'H1006', '601', 'CS60008', '2026-03-02 21:15:00');
EXEC OstravelDLL_SaveToLogbook SELECT '60008', '', 'MT02', '03/02/2026 09:40 PM', '03/07/2026 10:00 PM', 'B-26-0087';
EXEC LAB_Save_ResultMicrobiology SELECT '60008', p.RowKey, '03', '', '', '', '', '0', '3', '0',
    'Right antecubital vein', '', '', 'No growth after 48 hours of incubation.', '3', '0', 'Right antecubital vein',
    '', '', 'No growth after 5 days of incubation.', ''
FROM tbLab_BuildMicroPanel p WHERE p.Category IN ('1', '2') ORDER BY p.TestGroup, p.Category, p.RowKey;

-- A Gram stain of a urethral discharge and a tuberculosis culture, both saved and not verified yet.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, RequestDate) VALUES
    ('60009', 'H1002', '603', 'CS60009', '2026-03-10 08:20:00'),
    ('60010', 'H1004', '605', 'CS60010', '2026-01-12 07:50:00');
EXEC OstravelDLL_SaveToLogbook SELECT '60009', '', 'MT02', '03/10/2026 08:35 AM', '03/10/2026 09:20 AM', 'G-26-0214';
EXEC LAB_Save_GramStain SELECT '60009', 'Urethral discharge',
    'PRESENCE OF INTRACELLULAR AND EXTRACELLULAR GRAM NEGATIVE DIPLOCCOCI', 'RARE', '++++', 'NONE SEEN', 'NONE SEEN',
    'NONE SEEN', 'NONE SEEN', 'NONE SEEN', 'NONE SEEN', 'Suggestive of gonococcal infection.', '', 'NONE SEEN',
    'NONE SEEN', '+++';
EXEC OstravelDLL_SaveToLogbook SELECT '60010', '', 'MT02', '01/12/2026 08:10 AM', '02/20/2026 02:00 PM', 'T-26-0031';
EXEC LAB_Save_ResultTB SELECT '60010', 'Sputum, early morning', '2+', '0', '2', '18', '6', '0', '1', '1', '0', '1', '1',
    'Isolate referred to the national reference laboratory for line probe assay.',
    'Acid-fast bacilli seen on direct smear (2+). Culture in progress.';
