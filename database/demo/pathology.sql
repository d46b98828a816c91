INSERT INTO tbCoLabExam VALUES
    ('701', 'Surgical Pathology, Large Specimen', 'HIS', 'Tissue', NULL),
    ('702', 'RENAL BIOPSY', 'HIS', 'Tissue', NULL),
    ('703', 'Pap Smear', 'HIS', NULL, NULL);
INSERT INTO tbCoLabValues (Code, FormType, ValueType) VALUES ('701', 'H', 'H'), ('702', 'H', 'H'), ('703', 'H', 'P');

INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, DoctorID, PhysicianID, ReaderID, ResidentID) VALUES
    ('70001', 'H1002', '701', 'CS70001', 'D103', 'D103', 'D203', 'D202'),
    ('70002', 'H1004', '702', 'CS70002', 'D101', NULL, NULL, NULL),
    ('70003', 'H1003', '703', 'CS70003', 'D102', 'D102', 'D203', 'D202'),
    ('70004', 'H1005', '703', 'CS70004', 'D102', 'D102', 'D203', NULL);

-- Earlier, verified results: the biopsy before the resection, and last year's smear.
INSERT INTO tbLabRequest (RequestNum, HospNum, LabExamID, RefNum, DoctorID, RequestDate) VALUES
    ('70005', 'H1002', '701', 'CS70005', 'D103', '2026-02-16 09:30:00'),
    ('70006', 'H1003', '703', 'CS70006', 'D102', '2025-11-04 10:05:00');

EXEC OstravelDLL_SaveToLogbook SELECT '70005', '', 'MT02', '02/16/2026 11:10 AM', '02/19/2026 03:30 PM', 'S-26-0212';
EXEC Lab_Save_Histopath SELECT 0, '70005', 'S-26-0212', 'Sigmoid colon, polypectomy',
    'TUBULOVILLOUS ADENOMA WITH HIGH-GRADE DYSPLASIA. The dysplasia reaches the cauterized margin.',
    'Received in formalin is a tan-red polyp of 2.4 x 1.8 x 1.5 cm. The base is inked, and the polyp is sectioned and '
    || 'submitted whole in three cassettes. Sections show tubular and villous glands lined by crowded, stratified cells, '
    || 'with cribriform foci. The submucosa is not invaded.',
    'Rectal bleeding for two months. Sessile polyp at 25 cm.', 'Complete excision is advised.',
    '02/19/2026 02:45 PM', 'D203', 'D103', '', '', '02/16/2026 11:10 AM', '02/19/2026 03:30 PM', 'D202';

EXEC OstravelDLL_SaveToLogbook SELECT '70006', '', 'MT02', '11/04/2025 10:40 AM', '11/06/2025 09:15 AM', 'C-25-1187';
EXEC Lab_Save_Papsmear SELECT 0, '70006', 'C-25-1187', '',
    '1|0|1|0|0|1|0|0|0|1|1|0|0|0|0|0|0|1|1|0|0|0|1|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0', '||', '', '', '',
    '11/06/2025 09:00 AM', 'Repeat the smear in twelve months.', '11/04/2025 10:40 AM', '11/06/2025 09:15 AM',
    'D203', 'D102', '', '';

UPDATE tbLabLogbook
SET ResultDate = LRATime, VerifyBy = 'MT03', VerifyDate = LRATime, MedTechID = 'MT03', PerformCode = 'MT02',
    Pathologist = 'D203'
WHERE RequestNum IN ('70005', '70006');
