-- The sensitivity table: every antibiotic with a saved result, and until the result is final the active ones too.
-- A saved row must never be left out, not even that of a retired antibiotic: the next save would delete it.
PROCEDURE Lab_Get_CSCodes(:RequestNum, :IsFinal);

SELECT listed.Code, ifnull(a.Description, listed.Code) AS Description,
       o1.Reference AS Reference1, o1.Reading AS Reading1, o1.Result AS Result1,
       o2.Reference AS Reference2, o2.Reading AS Reading2, o2.Result AS Result2,
       o3.Reference AS Reference3, o3.Reading AS Reading3, o3.Result AS Result3,
       o4.Reference AS Reference4, o4.Reading AS Reading4, o4.Result AS Result4
FROM (SELECT Code FROM tbLabResultCSCodes WHERE RequestNum = :RequestNum
      UNION SELECT Code FROM tbCoAntibiotic WHERE Status = 'A' AND :IsFinal = 'N') listed
LEFT JOIN tbCoAntibiotic a ON a.Code = listed.Code
LEFT JOIN tbLabResultCSCodes o1 ON (o1.RequestNum, o1.Organism, o1.Code) = (:RequestNum, 1, listed.Code)
LEFT JOIN tbLabResultCSCodes o2 ON (o2.RequestNum, o2.Organism, o2.Code) = (:RequestNum, 2, listed.Code)
LEFT JOIN tbLabResultCSCodes o3 ON (o3.RequestNum, o3.Organism, o3.Code) = (:RequestNum, 3, listed.Code)
LEFT JOIN tbLabResultCSCodes o4 ON (o4.RequestNum, o4.Organism, o4.Code) = (:RequestNum, 4, listed.Code)
ORDER BY 2 COLLATE NOCASE;
