-- Every person, place and product here is invented.

INSERT INTO tbHospitalInfo
VALUES ('Department of Laboratory Medicine', 'Santa Brigida General Hospital', '18 Acacia Avenue, San Telmo City');

INSERT INTO tbPatient (HospNum, PatientName, Sex, Age, CivilStatus) VALUES
    ('H1001', 'ABELLA, Corazon M.', 'F', '34', 'Married'),
    ('H1002', 'BAUTISTA, Ramon L.', 'M', '58', 'Married'),
    ('H1003', 'PEÑA, Isabel T.', 'F', '46', 'Widowed'),
    ('H1004', 'DIMACULANGAN, Jose Antonio R.', 'M', '27', 'Single'),
    ('H1005', 'ESTRADA, Lourdes V.', 'F', '71', 'Widowed'),
    ('H1006', 'FLORES, Miguel A.', 'M', '9', 'Child');

INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialty) VALUES
    ('D101', 'Villareal', 'Andres', 'Cruz', 'Internal Medicine'),
    ('D102', 'Ocampo', 'Teresa', 'Lim', 'Obstetrics'),
    ('D103', 'Magno', 'Felipe', 'Sy', 'Surgery'),
    ('D201', 'Salonga', 'Beatriz', 'Nepomuceno', 'Pathology'),
    ('D202', 'Quimpo', 'Ernesto', 'Dy', 'Pathology'),
    ('D203', 'Tolentino', 'Marisol', 'Uy', 'Pathology');

INSERT INTO tbCoLabStaff (EmployeeID, LastName, FirstName, MiddleName, License) VALUES
    ('MT01', 'Reyes', 'Ana', 'Bello', '0045112'),
    ('MT02', 'Gatmaitan', 'Paolo', 'Diaz', '0051873'),
    ('MT03', 'Lacson', 'Irene', 'Fajardo', '0038406');

INSERT INTO tbCoLabSection VALUES
    ('BB', 'Blood Bank', 'D202'),
    ('CEL', 'Cellular Immunology', 'D202'),
    ('CHE', 'Clinical Chemistry', 'D201'),
    ('CM', 'Clinical Microscopy', 'D201'),
    ('FLW', 'Flow Cytometry', 'D202'),
    ('HEM', 'Hematology', 'D202'),
    ('HIS', 'Anatomic Pathology', 'D203'),
    ('MIC', 'Microbiology', 'D201'),
    ('SER', 'Immunology and Serology', 'D202');

INSERT INTO tbCoLabReagents VALUES
    ('R01', 'Norvane C300 Analyzer'),
    ('R02', 'Helmark H5 Analyzer');

INSERT INTO tbLabInstrumentName VALUES
    ('C300', 'Norvane C300 Analyzer', 'Norvane C300', 'CHE', '30-11872', 'Active', 'R01'),
    ('H5', 'Helmark H5 Analyzer', 'Helmark H5', 'HEM', 'H5-00419', 'Active', 'R02');
