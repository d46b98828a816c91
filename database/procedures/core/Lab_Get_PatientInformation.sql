PROCEDURE Lab_Get_PatientInformation(:RequestNum);

SELECT r.HospNum, ifnull(r.IdNum, r.HospNum) AS IdNum, p.PatientName, p.Sex, p.Age, p.CivilStatus,
       r.RoomID, r.Class, r.Ward, r.RequestDate, doctor.DisplayName AS Doctor, r.Rush, r.RefNum, r.Transplant,
       r.Dialysis, r.ORNum, r.ExamName, s.LabSection, r.SectionID, r.Code, r.FormType, r.ValueType,
       head.DisplayName AS Pathologist, '' AS SpecimenID, r.Specimen,
       reader.DisplayName AS Reader, r.ReaderID,
       ifnull(physician.DisplayName, r.PhysicianName) AS Physician, r.PhysicianID,
       '' AS SupExamID, '' AS SupExam, r.ResidentID, resident.DisplayName AS Resident,
       EXISTS (SELECT 1 FROM tbCoLabExamReagent WHERE ExamID = r.Code) AS WithReagent,
       r.PatientType, r.Method, r.BloodType
FROM vwLabRequest r
JOIN tbPatient p ON p.HospNum = r.HospNum
LEFT JOIN tbCoLabSection s ON s.SectionID = r.SectionID
LEFT JOIN tbCoDoctor head ON head.DoctorID = s.Pathologist
LEFT JOIN tbCoDoctor doctor ON doctor.DoctorID = r.DoctorID
LEFT JOIN tbCoDoctor reader ON reader.DoctorID = r.ReaderID
LEFT JOIN tbCoDoctor physician ON physician.DoctorID = r.PhysicianID
LEFT JOIN tbCoDoctor resident ON resident.DoctorID = r.ResidentID
WHERE r.RequestNum = :RequestNum;
