-- The titres of antigens O, H, A and B, each at 1:20 to 1:320. The remarks stand between the last two of them.
PROCEDURE Lab_Save_Widal(
    :RequestNum, :Submitted, :LRATime, :AccessionNum, :O20, :O40, :O80, :O160, :O320, :H20, :H40, :H80, :H160, :H320,
    :A20, :A40, :A80, :A160, :A320, :B20, :B40, :B80, :B160, :B320, :Method, :Remarks, :MethodAgain, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result1, result2, result3, result4, result5, result6, result7, result8, result9, result10, result11,
    result12, result13, result14, result15, result16, result17, result18, result19, result20, result21
) VALUES (
    :RequestNum, :O20, :O40, :O80, :O160, :O320, :H20, :H40, :H80, :H160, :H320, :A20,
    :A40, :A80, :A160, :A320, :B20, :B40, :B80, :B160, :Remarks, :B320
);
