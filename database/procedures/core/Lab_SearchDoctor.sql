-- Kind 1 finds all doctors, kind 2 only pathologists: by the start of the last name, by code, or by a full name.
PROCEDURE Lab_SearchDoctor(:Kind, :Text);

SELECT DoctorID, Specialty, LastName, FirstName, MiddleName
FROM tbCoDoctor
WHERE (:Kind <> '2' OR Specialty = 'Pathology')
  AND (instr(lower(LastName), lower(trim(:Text))) = 1 OR DoctorID = trim(:Text)
       OR instr(lower(:Text), lower(LastName)) > 0)
ORDER BY LastName, FirstName;
