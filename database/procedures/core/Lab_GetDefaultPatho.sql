-- The pathologist who signed the request off, or else the head of its section.
PROCEDURE Lab_GetDefaultPatho(:RequestNum);

SELECT d.DisplayName AS SectionHead, d.DoctorID AS Pathologist
FROM vwLabRequest r
LEFT JOIN tbLabLogbook l ON l.RequestNum = r.RequestNum
LEFT JOIN tbCoLabSection s ON s.SectionID = r.SectionID
JOIN tbCoDoctor d ON d.DoctorID = ifnull(nullif(l.Pathologist, ''), s.Pathologist)
WHERE r.RequestNum = :RequestNum;
