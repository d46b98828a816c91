-- An examination's result templates that hold the text.
PROCEDURE Lab_Search_Interpretation(:Text, :ExamCode);

SELECT Title, Interpretation FROM tbCoLabInterpretation
WHERE ExamID = trim(:ExamCode) AND instr(lower(Title || ' ' || Interpretation), lower(:Text)) > 0
ORDER BY Title;
