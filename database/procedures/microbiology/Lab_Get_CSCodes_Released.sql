-- What the report prints: the results without an asterisk, by organism. A value's leading + or - stands for ≥ or ≤.
PROCEDURE Lab_Get_CSCodes_Released(:RequestNum);

SELECT iif(row_number() OVER (PARTITION BY c.Organism ORDER BY a.Description, c.Code) = 1,
           c.Organism || '. ' || coalesce(nullif(CASE c.Organism WHEN 1 THEN r.Org1 WHEN 2 THEN r.Org2 WHEN 3 THEN r.Org3
                                                 ELSE r.Org4 END, ''), 'Organism not named'), NULL) AS Heading,
       ifnull(a.Description, c.Code) AS Description,
       substr(replace(replace('/' || c.Reference, '/+', '/≥'), '/-', '/≤'), 2) AS Reference,
       substr(replace(replace('/' || c.Reading, '/+', '/≥'), '/-', '/≤'), 2) AS Reading,
       CASE c.Result WHEN 'S' THEN 'Sensitive' WHEN 'I' THEN 'Intermediate' WHEN 'R' THEN 'Resistant'
                     ELSE upper(c.Result) END AS Interpretation
FROM tbLabResultCSCodes c
JOIN tbLabResultCS r USING (RequestNum)
LEFT JOIN tbCoAntibiotic a USING (Code)
WHERE c.RequestNum = :RequestNum AND instr(c.Result, '*') = 0
ORDER BY c.Organism, a.Description, c.Code;
